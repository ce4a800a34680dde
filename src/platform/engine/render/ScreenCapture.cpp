/*
 * Queues screenshot requests and serves them together from a one-shot pump on the Director's frame
 * loop. A request resolves its path, joins the queue and registers the pump if none is waiting;
 * the pump then draws the running scene once and saves that picture for each request.
 */
#include "platform/engine/render/ScreenCapture.h"

#include <utility>
#include <vector>

#include "platform/engine/base/Log.h"
#include "platform/engine/io/FileUtils.h"
#include "platform/engine/render/Canvas.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/scene/Director.h"

namespace engine {

namespace {

struct PendingCapture {
    CaptureCallback callback;
    std::string path;
};

std::vector<PendingCapture> pending;
int pumpId = 0;

void runPendingCaptures() {
    // Captures asked for by a callback below wait for the following frame.
    std::vector<PendingCapture> batch;
    // Swapping the queue out and zeroing pumpId before callbacks run lets a callback call
    // captureScreen again: it fills a fresh queue and registers a new pump.
    batch.swap(pending);
    Director::getInstance().removeInboundPump(pumpId);
    pumpId = 0;
    if (batch.empty()) return;

    Canvas canvas;
    Renderer::getInstance().renderRunningScene(canvas);
    for (auto& capture : batch) {
        bool written = canvas.saveToFile(capture.path);
        if (!written) log("Screen capture: cannot write %s", capture.path.c_str());
        if (capture.callback) capture.callback(written, capture.path);
    }
}

}  // namespace

void captureScreen(CaptureCallback callback, const std::string& fileName) {
    std::string path =
        !fileName.empty() && fileName.front() == '/' ? fileName : FileUtils::getInstance().getWritablePath() + fileName;
    pending.push_back({std::move(callback), std::move(path)});
    // Several requests before the next frame share one pump.
    if (pumpId == 0) pumpId = Director::getInstance().addInboundPump(runPendingCaptures);
}

void cancelPendingCapturesForTests() {
    pending.clear();
    if (pumpId != 0) Director::getInstance().removeInboundPump(pumpId);
    pumpId = 0;
}

}  // namespace engine
