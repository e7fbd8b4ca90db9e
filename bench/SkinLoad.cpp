// Loading the skin: the document parsed, its records built and its bitmaps
// decoded, as the program does at start (LoadSkinFromResources, then
// ReleaseSkin). Argument n: the program's skin (1), or a document with n copies
// of each of its windows under new identifiers, to show how the load grows with
// the document's size. The counter doc_bytes is the document's size.
#include "skin/document/ResourceStore.h"
#include "skin/windows/UIKit.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QRegularExpression>
#include <benchmark/benchmark.h>

#include <optional>

namespace {

// The program's skin with every window copied n - 1 times; everything else
// (bitmaps, strings) comes from the program's resources.
class CScaledSkinStore : public CResourceStore
{
public:
    explicit CScaledSkinStore(int n)
    {
        const CProgramResourceStore program;
        const QByteArray doc = program.Find("SkinKitSkin", "the.xui").value_or(QByteArray());
        const QByteArray header = program.Find("SkinKitSkin", "RESOURCE.h").value_or(QByteArray());
        const qsizetype nBegin = doc.indexOf("<Window>");
        const qsizetype nEnd = doc.lastIndexOf("</Window>") + qsizetype(sizeof("</Window>") - 1);
        const QString windows = QString::fromUtf8(doc.mid(nBegin, nEnd - nBegin));
        const QRegularExpression id(QStringLiteral("\"(ID[WC]_\\w+)\""));
        const QRegularExpression define(QStringLiteral("^#define (ID[WC]_\\w+)\\s+(\\d+)"),
                                        QRegularExpression::MultilineOption);
        QByteArray copies;
        QByteArray defines;
        for (int k = 1; k < n; ++k) {
            QString copy = windows;
            copy.replace(id, QStringLiteral("\"\\1_G%1\"").arg(k));
            copies += "\r\n\t\t" + copy.toUtf8();
            for (auto it = define.globalMatch(QString::fromUtf8(header)); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                defines += QStringLiteral("#define %1_G%2 %3\r\n")
                               .arg(m.captured(1))
                               .arg(k)
                               .arg(m.captured(2).toInt() + 1000 * k)
                               .toUtf8();
            }
        }
        m_doc = doc.left(nEnd) + copies + doc.mid(nEnd);
        m_header = header + defines;
    }

    std::optional<QByteArray> Find(std::string_view type, std::string_view name) const override
    {
        if (ResourceKey(type, name) == ResourceKey("SkinKitSkin", "the.xui"))
            return m_doc;
        if (ResourceKey(type, name) == ResourceKey("SkinKitSkin", "RESOURCE.h"))
            return m_header;
        return m_program.Find(type, name);
    }

    qsizetype DocumentBytes() const { return m_doc.size(); }

private:
    CProgramResourceStore m_program;
    QByteArray m_doc;
    QByteArray m_header;
};

void BM_SkinLoad(benchmark::State& state)
{
    const CScaledSkinStore store(static_cast<int>(state.range(0)));
    SetCurrentResources(&store);
    for (auto _ : state) {
        if (LoadSkinFromResources("the.xui", "RESOURCE.h", "SkinKitSkin") != 0) {
            state.SkipWithError("the skin did not load");
            break;
        }
        ReleaseSkin();
    }
    SetCurrentResources(nullptr);
    state.counters["doc_bytes"] = static_cast<double>(store.DocumentBytes());
}

}  // namespace

BENCHMARK(BM_SkinLoad)->Arg(1)->Arg(4)->Arg(16)->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // The bitmaps are decoded with Qt's image readers, which want an application.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
