/*
 * Loads libcurl's function table once per process, either ahead of time on a worker thread or on
 * the thread that first asks for it. One mutex guards the stage, the table and the outcome, and
 * callers that come during a load wait on the condition variable until it ends. A failed load is
 * kept like a successful one, so it is not tried again until a library path is set anew.
 */
#include "net/CurlLibrary.h"

#include "app/SupportLog.h"
#include "net/CurlApi.h"
#include "net/CurlCheck.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

class CCurlLoad
{
public:
    ~CCurlLoad()
    {
        // A process that ends during a preload waits for it here, before the
        // libraries it uses are unloaded.
        if (m_worker.joinable())
            m_worker.join();
    }

    void Preload()
    {
        std::lock_guard lock(m_mutex);
        if (m_eStage != Idle)
            return;
        m_eStage = Loading;
        m_worker = std::thread([this, strPath = m_strPath] { Load(strPath); });
    }

    // The table once loaded; null when the library cannot be used.
    const CCurlApi* Api(std::string* pProblem)
    {
        std::unique_lock lock(m_mutex);
        // Marking the stage before unlocking keeps a second caller from loading too. The lock must
        // be released because Load takes the same mutex to publish its result.
        if (m_eStage == Idle) {
            m_eStage = Loading;
            const std::string strPath = m_strPath;
            lock.unlock();
            Load(strPath);
            lock.lock();
        }
        m_loaded.wait(lock, [this] { return m_eStage == Loaded; });
        // Logged by the first caller that asks, once per load; a preload alone writes nothing.
        if (!m_bLogged) {
            m_bLogged = true;
            SupportLog(m_strProblem.empty()
                           ? "network library: " + m_strLoaded + " loaded in " + std::to_string(m_nLoadMs) + " ms"
                           : "network library unusable: " + m_strProblem);
        }
        if (pProblem)
            *pProblem = m_strProblem;
        return m_strProblem.empty() ? &m_api : nullptr;
    }

    void UseLibrary(const std::string& strPath)
    {
        std::unique_lock lock(m_mutex);
        m_loaded.wait(lock, [this] { return m_eStage != Loading; });
        // A finished worker stays joinable until joined, and the next Preload's assignment to
        // m_worker would otherwise terminate the process. Joining under the lock cannot deadlock:
        // past Loading, the worker has already released the mutex.
        if (m_worker.joinable())
            m_worker.join();
        m_eStage = Idle;
        m_strPath = strPath;
        m_bLogged = false;
    }

private:
    enum EStage { Idle, Loading, Loaded };

    void Load(const std::string& strPath)
    {
        const auto start = std::chrono::steady_clock::now();
        // Filled without the lock, then published together with the stage below.
        CCurlApi api{};
        const std::string strProblem = LoadCurlApi(api, strPath);
        const std::string strLoaded = strProblem.empty() ? CurlLibraryName(api.version_info(CURLVERSION_NOW)) : "";
        const auto nMs =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        std::lock_guard lock(m_mutex);
        m_api = api;
        m_strProblem = strProblem;
        m_strLoaded = strLoaded;
        m_nLoadMs = nMs.count();
        m_eStage = Loaded;
        m_loaded.notify_all();
    }

    std::mutex m_mutex;
    std::condition_variable m_loaded;
    EStage m_eStage = Idle;
    std::string m_strPath;
    std::thread m_worker;
    CCurlApi m_api{};
    std::string m_strProblem;
    std::string m_strLoaded;
    long long m_nLoadMs = 0;
    bool m_bLogged = false;
};

CCurlLoad& processLoad()
{
    static CCurlLoad load;
    return load;
}

}  // namespace

void PreloadCurlLibrary()
{
    processLoad().Preload();
}

// Waits for a load to end, or performs it; empty when the library can be used.
std::string CurlLibraryProblem()
{
    std::string strProblem;
    processLoad().Api(&strProblem);
    return strProblem;
}

void SetCurlLibraryForTests(const std::string& strPath)
{
    processLoad().UseLibrary(strPath);
}

const CCurlApi* CurlApi()
{
    return processLoad().Api(nullptr);
}
