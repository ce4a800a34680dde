/*
 * Runs HTTP transfers with libcurl on one worker thread. start() copies the request into a job,
 * puts it in one of two queues and wakes the worker, which moves jobs into its own map of running
 * transfers, drives them and hands each finished result to the job's callback on that same thread.
 * The mutex covers the queues and the stop flag; the running map belongs to the worker alone. The
 * destructor stops and joins the worker before it frees the multi handle.
 */
#include "platform/engine/network/CurlTransport.h"

#include <curl/curl.h>

#include <map>
#include <string>

namespace engine::network {

// Everything one transfer needs. libcurl keeps pointers to the body, the error buffer and the job
// itself, so a job stays at one heap address until its easy handle is cleaned up.
struct CurlTransport::Job {
    std::string url;
    bool post = false;
    std::vector<char> body;
    long connectTimeout = 0;
    long readTimeout = 0;
    std::function<void(TransferResult)> done;
    bool queued = false;

    CURL* easy = nullptr;
    TransferResult result;
    char error[CURL_ERROR_SIZE] = {};
};

namespace {

size_t collectBody(char* data, size_t size, size_t count, void* userdata) {
    auto* job = static_cast<CurlTransport::Job*>(userdata);
    const std::size_t bytes = size * count;
    // Anything but the count taken ends the transfer with a write error.
    if (bytes > CurlTransport::MAX_REPLY_BYTES - job->result.body.size()) return 0;
    job->result.body.insert(job->result.body.end(), data, data + bytes);
    return bytes;
}

void prepare(CurlTransport::Job& job) {
    job.easy = curl_easy_init();
    CURL* easy = job.easy;
    curl_easy_setopt(easy, CURLOPT_URL, job.url.c_str());
    // Keeps libcurl from using signals for time-outs, since they would affect the whole process
    // and not just this thread.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, job.error);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collectBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &job);
    // Addresses come from outside (the game server's replies name the pictures to fetch): only
    // the web's schemes, so that none can read a file of the device or speak another protocol.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirect targets have a list of their own, because the answering server chooses them.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, job.connectTimeout);
    // The read time-out: a transfer that receives nothing for that long is given up.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // This limits silence, not total time: a slow transfer that keeps moving may last longer than
    // readTimeout.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, job.readTimeout);
    if (job.post) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // libcurl does not copy this data. The explicit size below lets the body contain zero
        // bytes.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, job.body.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(job.body.size()));
    }
}

}  // namespace

CurlTransport::CurlTransport() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    wakeHandle_ = curl_multi_init();
    // Started last, because run() uses the multi handle at once.
    worker_ = std::thread([this] { run(); });
}

CurlTransport::~CurlTransport() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    // The worker sleeps on the condition variable when nothing runs and in curl_multi_poll
    // otherwise, so both are woken.
    wake_.notify_all();
    curl_multi_wakeup(static_cast<CURLM*>(wakeHandle_));
    worker_.join();
    curl_multi_cleanup(static_cast<CURLM*>(wakeHandle_));
}

void CurlTransport::start(const HttpRequest& request, bool immediate, std::function<void(TransferResult)> done) {
    auto job = std::make_unique<Job>();
    job->url = request.getUrl();
    job->post = request.getRequestType() == HttpRequest::Type::POST;
    job->body = request.getRequestData();
    job->connectTimeout = request.getTimeoutForConnect();
    job->readTimeout = request.getTimeoutForRead();
    job->done = std::move(done);
    job->queued = !immediate;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        (immediate ? immediate_ : queued_).push_back(std::move(job));
    }
    wake_.notify_all();
    // Unlike most multi calls, this one may come from another thread. A wake-up sent before the
    // worker polls makes its next poll return at once.
    curl_multi_wakeup(static_cast<CURLM*>(wakeHandle_));
}

void CurlTransport::run() {
    CURLM* multi = static_cast<CURLM*>(wakeHandle_);
    std::map<CURL*, std::unique_ptr<Job>> running;
    bool queuedRunning = false;

    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            // Sleeping here is right only while idle, as running transfers advance only when this
            // loop drives them.
            if (running.empty()) {
                wake_.wait(lock, [&] { return stopping_ || !immediate_.empty() || !queued_.empty(); });
            }
            if (stopping_) break;
            auto add = [&](std::unique_ptr<Job> job) {
                prepare(*job);
                curl_multi_add_handle(multi, job->easy);
                // std::move is only a cast here, so job->easy can still be read in the same call.
                running.emplace(job->easy, std::move(job));
            };
            while (!immediate_.empty()) {
                add(std::move(immediate_.front()));
                immediate_.pop_front();
            }
            // One queued transfer runs at a time. With A and B queued and C immediate, A and C run
            // together and B waits for A to end.
            if (!queuedRunning && !queued_.empty()) {
                add(std::move(queued_.front()));
                queued_.pop_front();
                queuedRunning = true;
            }
        }

        int stillRunning = 0;
        // Called without the lock, so start() is not held up by network work.
        curl_multi_perform(multi, &stillRunning);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            auto found = running.find(message->easy_handle);
            if (found == running.end()) continue;
            std::unique_ptr<Job> job = std::move(found->second);
            running.erase(found);
            if (message->data.result == CURLE_OK) {
                job->result.completed = true;
                curl_easy_getinfo(job->easy, CURLINFO_RESPONSE_CODE, &job->result.status);
            } else {
                job->result.completed = false;
                job->result.body.clear();  // what came before the failure is no reply
                job->result.error = job->error[0] ? job->error : curl_easy_strerror(message->data.result);
            }
            // Removing the handle invalidates the message, so its result has to be read before
            // this.
            curl_multi_remove_handle(multi, job->easy);
            curl_easy_cleanup(job->easy);
            if (job->queued) queuedRunning = false;
            // The lock is not held here, so the callback may call start() itself. The job is
            // destroyed after it returns.
            job->done(std::move(job->result));
        }
        // Returns early on network activity or a wake-up, and after 100 ms at the latest.
        if (!running.empty()) curl_multi_poll(multi, nullptr, 0, 100, nullptr);
    }

    // Easy handles have to leave the multi handle before the destructor frees it.
    for (auto& [easy, job] : running) {
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
    }
}

}  // namespace engine::network
