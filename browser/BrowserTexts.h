/*
 * Holds UTF-8 strings that callers convert with QString::fromUtf8() before filling in the %1 and
 * %2 places.
 */
#pragma once

// The browser's own texts shown to the user, in one place.
inline constexpr char kTextCancel[] = "取消";
inline constexpr char kTextClose[] = "关闭";

inline constexpr char kTextAskLocation[] = "%1 要使用您的位置信息。是否允许？";
inline constexpr char kTextAskFullScreen[] = "%1 要全屏显示。是否允许？";

inline constexpr char kTextDownloading[] = "正在下载 %1";
inline constexpr char kTextDownloaded[] = "已下载 %1";
inline constexpr char kTextDownloadCancelled[] = "已取消下载 %1";
// %1 is the file name and %2 the engine's reason for the interruption.
inline constexpr char kTextDownloadFailed[] = "下载 %1 失败：%2";
inline constexpr char kTextOpenFolder[] = "打开所在文件夹";

inline constexpr char kTextFind[] = "查找";
inline constexpr char kTextFindPrevious[] = "上一个";
inline constexpr char kTextFindNext[] = "下一个";
inline constexpr char kTextFindCount[] = "%1/%2";
inline constexpr char kTextFindNone[] = "无结果";

// The "(*)" is file dialog filter syntax, so a new wording must keep it.
inline constexpr char kTextAllFiles[] = "所有文件 (*)";
inline constexpr char kTextChooseFolder[] = "选择要上传的文件夹";
