#pragma once

class QWebEngineDownloadRequest;

// Answers a download one of the process's pages started: asks where to save it
// (starting in the user's download folder, under the server's file name),
// cancels it when the user does not choose, and otherwise starts it and shows
// it in the download bar of the view that asked. Must run inside the profile's
// downloadRequested signal.
void HandleDownloadRequest(QWebEngineDownloadRequest* pRequest);
