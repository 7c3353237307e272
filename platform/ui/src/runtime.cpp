// Procedure threads, their queues, the outgoing channel and the registry of procedures.
#include "vorel/ui/runtime.h"

#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <stdexcept>
#include <utility>

#include "process_state.h"
#include "vorel/core/text.h"
#include "vorel/ui/thread_handover.h"

namespace vorel::ui {

namespace {
// Runs each procedure on its own pthread and keeps one record per thread (its queue of user
// events, condition variable and blocked and done flags) in a map that a single mutex guards.
// Messages for the front end collect in an outgoing list, and an eventfd signals that list. The
// front end's thread routes user events to the owning thread with Post and drains messages with
// Take or Pump. Procedure threads sleep in WaitEvent or AskAndWait until Post or a stop wakes
// them. Ended threads are joined by Reap on each Start and all together at Shutdown, and their
// responses stay in a finished map. Both registries key entries by the name passed through
// text::clip and text::upper, so names that fold alike share one entry.
std::string Fold(std::string_view s) { return text::upper(text::clip(s)); }
}  // namespace

// ---- registries --------------------------------------------------------------------------------

void ProcedureRegistry::Add(std::string name, ProcedureFn fn) {
    // The key is the folded name but the stored pair keeps the name as given, so Names reports the
    // spelling of the latest Add, and a second Add whose name folds to the same key replaces the
    // first.
    auto& t = detail::Procedures();
    std::lock_guard lock(t.m);
    auto key = Fold(name);
    t.byFoldedName[key] = {std::move(name), std::move(fn)};
}

std::optional<ProcedureFn> ProcedureRegistry::Find(std::string_view name) {
    auto& t = detail::Procedures();
    std::lock_guard lock(t.m);
    // The function is returned by value, so the caller runs it after the registry lock is
    // released.
    auto it = t.byFoldedName.find(Fold(name));
    if (it == t.byFoldedName.end()) return std::nullopt;
    return it->second.second;
}

std::vector<std::string> ProcedureRegistry::Names() {
    auto& t = detail::Procedures();
    std::lock_guard lock(t.m);
    std::vector<std::string> names;
    // Names come out in the order of their folded keys, which is std::map order, not the order
    // they were added in.
    for (auto& [k, v] : t.byFoldedName) names.push_back(v.first);
    return names;
}

void GlobalRegistry::Add(Entry e) {
    auto& t = detail::Globals();
    std::lock_guard lock(t.m);
    auto key = Fold(e.name);
    // A later entry whose name folds to the same key replaces the earlier one, as for procedures.
    t.byFoldedName[key] = std::move(e);
}

bool GlobalRegistry::Get(const std::string& name, std::string& out) {
    // The getter is copied out under the lock and called after the lock is released, so it runs
    // without t.m held.
    std::function<std::string()> get;
    {
        auto& t = detail::Globals();
        std::lock_guard lock(t.m);
        auto it = t.byFoldedName.find(Fold(name));
        if (it == t.byFoldedName.end()) return false;
        get = it->second.get;
    }
    // A found entry with no getter still counts as found and yields an empty string.
    out = get ? get() : std::string();
    return true;
}

bool GlobalRegistry::Set(const std::string& name, const std::string& value) {
    std::function<void(const std::string&)> set;
    {
        auto& t = detail::Globals();
        std::lock_guard lock(t.m);
        auto it = t.byFoldedName.find(Fold(name));
        if (it == t.byFoldedName.end()) return false;
        set = it->second.set;
    }
    // A found entry with no setter takes the value silently and still reports success.
    if (set) set(value);
    return true;
}

std::vector<std::string> GlobalRegistry::Names() {
    auto& t = detail::Globals();
    std::lock_guard lock(t.m);
    std::vector<std::string> names;
    for (auto& [k, v] : t.byFoldedName) names.push_back(v.name);
    return names;
}

// ---- runtime -----------------------------------------------------------------------------------

namespace {
// One procedure thread, owned by Impl::threads. Its flags, queue, wait state and response are read
// and written with Impl::m held.
struct ThreadRec {
    int id = 0;
    std::string name;
    ProcedureFn fn;
    pthread_t th{};
    bool starting = true;     // pthread_create's outcome not yet known: no Reap takes the record
    bool joinable = false;    // its thread was made; set with `starting` cleared
    std::unique_ptr<ProcContext> ctx;
    std::deque<UserEvent> queue;
    std::condition_variable cv;
    // Set by WaitEvent and AskAndWait just before they wait. Idle, Busy and WaitsForUser read it.
    bool blocked = false;     // waiting, with nothing it would take
    std::chrono::steady_clock::time_point busySince = std::chrono::steady_clock::now();  // last wake-up
    // busySince is reset only on a real change from blocked, so Busy measures how long the thread
    // has run since it last woke, not since its last event.
    void Unblock() {
        if (!blocked) return;
        blocked = false;
        busySince = std::chrono::steady_clock::now();
    }
    // Set by ThreadEntry under m after the procedure and the end hook have run. After that, Post
    // drops events for the thread and Reap may join it.
    bool done = false;
    // Marks a record one Reap has already taken, so a concurrent Reap does not join the same
    // thread again.
    bool joining = false;
    int waitingDialog = 0;    // the dialog whose answer it waits for
    // Copied from the context when the thread ends. Reap moves it into Impl::finished.
    Response response = Response::None;
};
}  // namespace

struct Runtime::Impl {
    Options opt;
    mutable std::mutex m;
    mutable std::condition_variable activity;
    // Records leave this map only in Reap, after their thread is joined, or in Start when
    // pthread_create fails.
    std::map<int, std::unique_ptr<ThreadRec>> threads;
    // Holds the response of every reaped thread and is never pruned, so Finished can still answer
    // after the record is gone.
    std::map<int, Response> finished;
    // Maps a window id to the thread that bound it. Post routes window events through it.
    std::map<int, int> windowThread;
    std::map<int, std::string> windowProcedure;  // the procedure whose window it is
    std::set<int> unsaved;                        // forms holding typed values not saved
    // Holds an entry only while AskAndWait waits on that dialog. Post routes answers through it.
    std::map<int, int> dialogThread;
    std::vector<UiMessage> out;
    std::vector<std::string> workingOwner;
    // Stays -1 if eventfd creation fails. Messages still queue then, but nothing is signalled.
    int efd = -1;
    // Guarded by m. Window and dialog ids are atomics, so they can be drawn without the lock.
    int nextThread = 1;
    std::atomic<int> nextWindow{1};
    std::atomic<int> nextDialog{1};
    std::atomic<bool> stopping{false};
    std::atomic<std::uint64_t> acts{1};  // from 1: a mark's 0 means "no second press"
    Runtime* self = nullptr;

    // Must be called with m held. Returns null for an id that was never started or has been
    // reaped.
    ThreadRec* Rec(int id) {
        auto it = threads.find(id);
        return it == threads.end() ? nullptr : it->second.get();
    }
    // Called with m held.
    void SendLocked(UiMessage msg) {
        // The eventfd is written only when the list goes from empty to non-empty, and Take reads
        // it when it drains the list. One counter increment thus stands for a whole batch. A
        // failed or short write is ignored.
        bool wasEmpty = out.empty();
        out.push_back(std::move(msg));
        if (wasEmpty && efd >= 0) {
            std::uint64_t one = 1;
            [[maybe_unused]] auto n = ::write(efd, &one, sizeof one);
        }
        // Wakes WaitActivity as well as anyone waiting on shutdown.
        activity.notify_all();
    }
    // Joins the threads that have ended. Called without m held.
    void Reap(bool all);
};

namespace {
// Allocated by Start. ThreadEntry owns it from its first line, and Start deletes it itself only
// when pthread_create fails.
struct StartArg {
    Runtime::Impl* impl;
    ThreadRec* rec;
    std::function<void(const std::shared_ptr<void>&)> give;  // ThreadHandover
    std::shared_ptr<void> handed;                            // what the starter's thread handed
};

void TellError(Runtime::Impl* impl, ProcContext& ctx, std::string_view error);

void* ThreadEntry(void* p) {
    // Taking ownership at once frees the argument on every way out of the thread.
    std::unique_ptr<StartArg> arg(static_cast<StartArg*>(p));
    auto* impl = arg->impl;
    auto* rec = arg->rec;
    ProcContext& ctx = *rec->ctx;
    // Set before any hook runs, so ProcContext::Current inside the hooks and the procedure finds
    // this thread's context.
    detail::CurrentContext() = &ctx;
    try {
        // give runs on the new thread with what take returned on the starting thread. The handed
        // object is then released before the procedure runs.
        if (arg->give) arg->give(arg->handed);
        arg->handed.reset();
        if (impl->opt.threadStart) impl->opt.threadStart(ctx);
        rec->fn(ctx);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vorel: procedure %s ended by an error: %s\n", rec->name.c_str(), e.what());
        TellError(impl, ctx, e.what());
    } catch (...) {
        std::fprintf(stderr, "vorel: procedure %s ended by an unknown error\n", rec->name.c_str());
        TellError(impl, ctx, "erro desconhecido");
    }
    ctx.CloseUnwound();  // after the box: the windows it names stood behind it
    try {
        // threadEnd runs after an error as well. Its own exception is logged and swallowed, so the
        // record still reaches done.
        if (impl->opt.threadEnd) impl->opt.threadEnd(ctx);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vorel: ending the thread of %s: %s\n", rec->name.c_str(), e.what());
    }
    ctx.resources.reset();
    detail::CurrentContext() = nullptr;
    // From here on Reap may join the thread and destroy the record. done and response are
    // therefore set in one lock hold, and nothing touches rec after it.
    std::lock_guard lock(impl->m);
    rec->done = true;
    rec->response = ctx.response;
    impl->activity.notify_all();
    return nullptr;
}
}  // namespace

void Runtime::Impl::Reap(bool all) {
    std::unique_lock lock(m);
    // A record is taken only once its start is settled: before that its thread may not exist yet,
    // or a failed start will drop the record itself. At shutdown no start comes after (`stopping`),
    // so every start still settling is waited for.
    if (all) activity.wait(lock, [&] {
        return std::none_of(threads.begin(), threads.end(), [](const auto& t) { return t.second->starting; });
    });
    std::vector<ThreadRec*> toJoin;
    for (auto& [id, rec] : threads) {
        // At shutdown a thread still running is taken too. stopping is already set, so its waits
        // return nullopt and its join completes once its procedure returns.
        if ((all || rec->done) && !rec->joining && !rec->starting) {
            rec->joining = true;
            toJoin.push_back(rec.get());
        }
    }
    // Joins run without m, because a joined thread must take m to set done.
    lock.unlock();
    // The records stay in the map while their threads may still look them up; `joinable` was set
    // before the record could be taken.
    for (ThreadRec* rec : toJoin) {
        if (rec->joinable) pthread_join(rec->th, nullptr);
        // gone is declared before relock, so it is destroyed after the lock is released: the
        // record and its context die outside m.
        std::unique_ptr<ThreadRec> gone;
        std::lock_guard relock(m);
        finished[rec->id] = rec->response;
        auto it = threads.find(rec->id);
        gone = std::move(it->second);
        threads.erase(it);
        activity.notify_all();
    }
    // At shutdown, the threads another Reap took are joined before it returns.
    if (all) {
        lock.lock();
        // Also waits out records another Reap call took and is still joining.
        activity.wait(lock, [&] { return threads.empty(); });
    }
}

Runtime::Runtime() : Runtime(Options{}) {}

Runtime::Runtime(Options options) : impl_(std::make_unique<Impl>()) {
    impl_->opt = std::move(options);
    impl_->self = this;
    // Non-blocking, so Take's read returns at once when the counter is zero instead of blocking.
    impl_->efd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
}

Runtime::~Runtime() {
    // Threads are joined before the eventfd is closed, so no thread's SendLocked writes to a
    // closed descriptor.
    Shutdown();
    if (impl_->efd >= 0) ::close(impl_->efd);
}

int Runtime::Start(std::string_view procedure, Request request) {
    auto fn = ProcedureRegistry::Find(procedure);
    // An unknown name throws invalid_argument. The thread takes the name as passed, not the
    // registered spelling.
    if (!fn) throw std::invalid_argument("unknown procedure: " + std::string(procedure));
    return Start(std::string(procedure), std::move(*fn), request);
}

int Runtime::Start(std::string name, ProcedureFn fn, Request request) {
    NoteActed();
    // Ended threads are joined on each start, so finished records do not pile up between
    // shutdowns.
    impl_->Reap(false);
    const ThreadHandover& handover = impl_->opt.handover;
    // take runs here on the caller's thread, and give runs later on the new thread.
    std::shared_ptr<void> handed = handover.take ? handover.take() : nullptr;
    auto rec = std::make_unique<ThreadRec>();
    ThreadRec* r = rec.get();
    {
        std::lock_guard lock(impl_->m);
        // RequestStop sets stopping under the same mutex, so any record that entered the map
        // before the stop is seen by Shutdown's Reap, and none enters after it.
        if (impl_->stopping) throw std::runtime_error("the program is closing");
        r->id = impl_->nextThread++;
        r->name = name;
        r->fn = std::move(fn);
        r->ctx = std::make_unique<ProcContext>(*this, r->id, name);
        r->ctx->request = request;
        // A thread started from a procedure inherits that procedure's window owner. Started from
        // any other thread, it keeps the context's default.
        if (ProcContext* starter = ProcContext::Current()) r->ctx->windowOwner = starter->windowOwner;
        // The record enters the map with starting true, so no Reap takes it before
        // pthread_create's outcome is known.
        impl_->threads[r->id] = std::move(rec);
    }
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, impl_->opt.stackSize);
    auto* arg = new StartArg{impl_.get(), r, handover.give, std::move(handed)};
    int rc = pthread_create(&r->th, &attr, ThreadEntry, arg);
    pthread_attr_destroy(&attr);
    std::lock_guard lock(impl_->m);
    impl_->activity.notify_all();  // a shutdown may wait for this start to settle
    if (rc != 0) {
        delete arg;
        // The thread never existed, so the record is simply dropped. No Reap can have taken it
        // while starting was true.
        impl_->threads.erase(r->id);
        throw std::runtime_error("cannot start a thread for " + name);
    }
    // Both flags change in one lock hold, so any Reap that sees starting cleared also sees
    // joinable.
    r->joinable = true;
    r->starting = false;
    return r->id;
}

void Runtime::Post(const UserEvent& event) {
    std::lock_guard lock(impl_->m);
    int thread = 0;
    // Answers go by dialog id and all other events by window id. An event for an unknown window or
    // dialog, or for a thread that has ended, is dropped.
    if (event.kind == UserEvent::Answer || event.kind == UserEvent::FileAnswer) {
        auto it = impl_->dialogThread.find(event.dialog);
        if (it == impl_->dialogThread.end()) return;
        thread = it->second;
    } else {
        auto it = impl_->windowThread.find(event.window);
        if (it == impl_->windowThread.end()) return;
        thread = it->second;
    }
    ThreadRec* rec = impl_->Rec(thread);
    if (!rec || rec->done) return;
    // The event is queued even when it does not wake the thread. While a thread waits on a box,
    // window events pile up and its next WaitEvent takes them.
    rec->queue.push_back(event);
    // For example, a thread waiting on dialog 7 is woken by an Answer for dialog 7, while a Key
    // for its window only joins the queue.
    bool takes = rec->waitingDialog == 0 ||
                 ((event.kind == UserEvent::Answer || event.kind == UserEvent::FileAnswer) &&
                  event.dialog == rec->waitingDialog);
    if (takes) {
        rec->Unblock();
        rec->cv.notify_all();
    }
}

int Runtime::WakeFd() const { return impl_->efd; }

std::vector<UiMessage> Runtime::Take() {
    std::vector<UiMessage> msgs;
    std::lock_guard lock(impl_->m);
    // The swap empties the list in one step. Draining the eventfd in the same lock hold keeps the
    // counter in step with the list, so the next send finds it empty and signals again.
    msgs.swap(impl_->out);
    if (impl_->efd >= 0) {
        std::uint64_t v;
        [[maybe_unused]] auto n = ::read(impl_->efd, &v, sizeof v);
    }
    return msgs;
}

void Runtime::Pump(FrontEnd& frontEnd) {
    for (auto& m : Take()) frontEnd.Apply(m);
}

// True only when nothing waits to be sent and every live thread not in ignore is blocked. A thread
// that is running, or has just woken, makes it false.
bool Runtime::Idle(const std::set<int>& ignore) const {
    std::lock_guard lock(impl_->m);
    if (!impl_->out.empty()) return false;
    for (auto& [id, rec] : impl_->threads) {
        if (rec->done || ignore.count(id)) continue;
        if (!rec->blocked) return false;
    }
    return true;
}

void Runtime::WaitActivity(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(impl_->m);
    // Returns at once if messages are pending. Otherwise it returns on any activity (a send, a
    // block, a thread ending, a stop), on the timeout, or on a spurious wake.
    if (!impl_->out.empty()) return;
    impl_->activity.wait_for(lock, timeout);
}

std::vector<int> Runtime::Busy(std::chrono::milliseconds longerThan) const {
    std::lock_guard lock(impl_->m);
    const auto now = std::chrono::steady_clock::now();
    std::vector<int> r;
    for (auto& [id, rec] : impl_->threads)
        if (!rec->done && !rec->blocked && now - rec->busySince >= longerThan) r.push_back(id);
    return r;
}

std::vector<std::pair<int, std::string>> Runtime::Running() const {
    std::lock_guard lock(impl_->m);
    std::vector<std::pair<int, std::string>> r;
    for (auto& [id, rec] : impl_->threads)
        if (!rec->done) r.emplace_back(id, rec->name);
    return r;
}

std::optional<Response> Runtime::Finished(int thread) const {
    std::lock_guard lock(impl_->m);
    // Reaped threads are checked first, then records already done but not yet reaped. nullopt
    // means the thread is still running or the id is unknown.
    if (auto it = impl_->finished.find(thread); it != impl_->finished.end()) return it->second;
    if (auto it = impl_->threads.find(thread); it != impl_->threads.end() && it->second->done)
        return it->second->response;
    return std::nullopt;
}

bool Runtime::Stopping() const { return impl_->stopping; }

void Runtime::RequestStop() {
    std::lock_guard lock(impl_->m);
    impl_->stopping = true;
    // Every thread's condition variable is woken, so WaitEvent returns nullopt and AskAndWait
    // withdraws its box.
    for (auto& [id, rec] : impl_->threads) rec->cv.notify_all();
    impl_->activity.notify_all();
}

void Runtime::Shutdown() {
    // Blocks until every thread has left its procedure and been joined.
    RequestStop();
    impl_->Reap(true);
}

int Runtime::NewWindowId() { return impl_->nextWindow++; }
int Runtime::NewDialogId() { return impl_->nextDialog++; }

std::vector<std::pair<int, int>> Runtime::OpenWindows() const {
    std::lock_guard lock(impl_->m);
    // Pairs of window id and owning thread, in the order of the window ids.
    return {impl_->windowThread.begin(), impl_->windowThread.end()};  // ids grow with each window
}

bool Runtime::WaitsForUser(int thread) const {
    std::lock_guard lock(impl_->m);
    auto it = impl_->threads.find(thread);
    if (it == impl_->threads.end()) return false;
    const ThreadRec& r = *it->second;
    // Waiting for the user means blocked in WaitEvent rather than on a box, with nothing queued.
    return !r.done && r.blocked && r.waitingDialog == 0 && r.queue.empty();
}

void Runtime::BindWindow(int window, int thread) {
    std::lock_guard lock(impl_->m);
    impl_->windowThread[window] = thread;
}

void Runtime::UnbindWindow(int window) {
    std::lock_guard lock(impl_->m);
    // Unbinding also forgets the window's procedure and its unsaved mark, so none of them outlives
    // the window.
    impl_->windowThread.erase(window);
    impl_->windowProcedure.erase(window);
    impl_->unsaved.erase(window);
}

void Runtime::NameWindow(int window, std::string procedure) {
    std::lock_guard lock(impl_->m);
    // Only a bound window takes a name, so the name cannot outlive UnbindWindow.
    if (impl_->windowThread.count(window)) impl_->windowProcedure[window] = std::move(procedure);
}

int Runtime::WindowOfProcedure(std::string_view procedure) const {
    std::lock_guard lock(impl_->m);
    // Searched from the highest id down, so the newest window of that procedure wins. 0 means
    // none.
    for (auto it = impl_->windowProcedure.rbegin(); it != impl_->windowProcedure.rend(); ++it)
        if (it->second == procedure) return it->first;
    return 0;
}

void Runtime::MarkUnsaved(int window, bool unsaved) {
    std::lock_guard lock(impl_->m);
    // Only bound windows are marked. Clearing works for any id.
    if (unsaved && impl_->windowThread.count(window)) impl_->unsaved.insert(window);
    else impl_->unsaved.erase(window);
}

std::vector<int> Runtime::UnsavedWindows() const {
    std::lock_guard lock(impl_->m);
    return {impl_->unsaved.begin(), impl_->unsaved.end()};
}

// acts only grows. Window::Translate compares it with an event's afterActs.
void Runtime::NoteActed() { impl_->acts.fetch_add(1); }
std::uint64_t Runtime::Acts() const { return impl_->acts.load(); }

void Runtime::Send(UiMessage message) {
    std::lock_guard lock(impl_->m);
    impl_->SendLocked(std::move(message));
}

void Runtime::SetWorkingOwner(std::vector<std::string> owner) {
    std::lock_guard lock(impl_->m);
    // The list is copied into the stored owner, and the original is moved into the message.
    impl_->workingOwner = owner;
    impl_->SendLocked(WorkingOwnerChanged{std::move(owner)});
}

std::vector<std::string> Runtime::WorkingOwner() const {
    std::lock_guard lock(impl_->m);
    return impl_->workingOwner;
}

// ---- the thread's side ---------------------------------------------------------------------------

ProcContext::ProcContext(Runtime& runtime, int thread, std::string name)
    : runtime_(runtime), thread_(thread), name_(std::move(name)) {}

ProcContext::~ProcContext() = default;

ProcContext* ProcContext::Current() { return detail::CurrentContext(); }

Response ProcContext::Call(std::string_view procedure, Request r) {
    auto fn = ProcedureRegistry::Find(procedure);
    if (!fn) throw std::invalid_argument("unknown procedure: " + std::string(procedure));
    // Runs the procedure on the calling thread, inside this context, not on a new thread.
    return Call(*fn, r);
}

Response ProcContext::Call(const ProcedureFn& fn, Request r) {
    // Request, response and window owner are saved and restored around the nested procedure, which
    // starts with an empty response. The caller then sees its own state again along with the
    // nested result.
    Request savedRequest = request;
    Response savedResponse = response;
    std::vector<std::string> savedOwner = windowOwner;
    request = r;
    response = Response::None;
    fn(*this);
    Response result = response;
    request = savedRequest;
    response = savedResponse;
    windowOwner = std::move(savedOwner);
    return result;
}

bool ProcContext::StopRequested() const { return runtime_.Stopping(); }

std::optional<UserEvent> ProcContext::WaitEvent(std::optional<std::chrono::milliseconds> timeout,
                                                bool* timedOut) {
    // Windows kept from an error the procedure caught close before it waits again.
    CloseUnwound();
    if (timedOut) *timedOut = false;
    auto* impl = runtime_.impl_.get();
    std::unique_lock lock(impl->m);
    ThreadRec* rec = impl->Rec(thread_);
    // The deadline is fixed once, so wakes that find nothing to take do not stretch the total
    // wait.
    auto deadline = std::chrono::steady_clock::now() + timeout.value_or(std::chrono::milliseconds(0));
    for (;;) {
        // Stopping wins over queued events. timedOut stays false, and Window::Next reads that as
        // the program stopping.
        if (impl->stopping) return std::nullopt;
        while (!rec->queue.empty()) {
            UserEvent e = std::move(rec->queue.front());
            rec->queue.pop_front();
            // Answers left in the queue belong to no box that is still awaited, so they are
            // discarded.
            if (e.kind == UserEvent::Answer || e.kind == UserEvent::FileAnswer) continue;  // stale
            rec->Unblock();
            return e;
        }
        // A zero or negative timeout polls: it returns at once with timedOut set and never marks
        // the thread blocked.
        if (timeout && timeout->count() <= 0) {  // a poll: the thread is not waiting
            if (timedOut) *timedOut = true;
            return std::nullopt;
        }
        rec->blocked = true;
        // Lets Idle and WaitActivity see the thread go blocked.
        impl->activity.notify_all();
        if (timeout) {
            // A timeout counts only if nothing arrived and no stop came. Otherwise the loop takes
            // the queue or returns for the stop.
            if (rec->cv.wait_until(lock, deadline) == std::cv_status::timeout && rec->queue.empty() &&
                !impl->stopping) {
                rec->Unblock();
                if (timedOut) *timedOut = true;
                return std::nullopt;
            }
        } else {
            rec->cv.wait(lock);
        }
        rec->Unblock();
    }
}

namespace {
template <class Asked>
std::optional<UserEvent> AskAndWait(Runtime::Impl* impl, int thread, int dialog, Asked asked) {
    std::unique_lock lock(impl->m);
    if (impl->stopping) return std::nullopt;
    ThreadRec* rec = impl->Rec(thread);
    // The route is recorded and the box sent in one lock hold, so Post can never receive this
    // box's answer before it knows which thread waits for it.
    impl->dialogThread[dialog] = thread;
    rec->waitingDialog = dialog;
    impl->SendLocked(std::move(asked));
    std::optional<UserEvent> answer;
    for (;;) {
        // Only this box's answer is taken. Other events stay queued, in order, for the next
        // WaitEvent.
        auto it = std::find_if(rec->queue.begin(), rec->queue.end(), [&](const UserEvent& e) {
            return (e.kind == UserEvent::Answer || e.kind == UserEvent::FileAnswer) && e.dialog == dialog;
        });
        if (it != rec->queue.end()) {
            answer = *it;
            rec->queue.erase(it);
            break;
        }
        if (impl->stopping) {
            // On a stop the front end is told to withdraw the box, and the caller gets nullopt.
            impl->SendLocked(DialogWithdrawn{dialog});
            break;
        }
        rec->blocked = true;
        impl->activity.notify_all();
        rec->cv.wait(lock);
        rec->Unblock();
    }
    // The dialog route and the wait state are cleared on both exits, whether answered or stopped.
    rec->waitingDialog = 0;
    rec->Unblock();
    impl->dialogThread.erase(dialog);
    return answer;
}
// The box of a procedure an error ended, asked before the windows the error unwound close (they
// stand behind it, disabled): the window the user worked in named, the error, and that what was
// typed there and not saved was not saved. None while the program closes: nothing waits for the
// user then, and the stop's answer to the box is immediate anyway.
void TellError(Runtime::Impl* impl, ProcContext& ctx, std::string_view error) {
    if (impl->stopping) return;
    const std::vector<ProcContext::UnwoundWindow>& janelas = ctx.unwound();
    // Text from what() need not be valid UTF-8, so it is converted when it is not.
    const std::string causa = text::valid_utf8(error) ? std::string(error) : text::to_utf8(error);
    MessageBoxAsked box;
    box.dialog = ctx.runtime().NewDialogId();
    box.thread = ctx.thread();
    // The box stands over the first window the error unwound, or over none if there is none.
    box.window = janelas.empty() ? 0 : janelas.front().window;
    box.title = "Erro";
    box.icon = Icon::Hand;
    box.buttons = {"&OK"};
    if (janelas.empty())
        box.text = "Um erro encerrou o procedimento " + ctx.name() + ": " + causa + ".";
    else
        box.text = "Um erro encerrou a janela \"" + janelas.front().caption + "\": " + causa +
                   ".|A janela será fechada: o que foi digitado nela e não foi gravado não foi gravado.";
    // The id is read before the box is moved into the request.
    const int dialog = box.dialog;
    (void)AskAndWait(impl, ctx.thread(), dialog, std::move(box));
}
}  // namespace

// Unwound windows are kept in the order their destructors ran, and CloseUnwound closes them
// together.
void ProcContext::KeepUnwound(int window, std::string caption) { unwound_.push_back({window, std::move(caption)}); }

void ProcContext::CloseUnwound() {
    // The list is emptied before sending, so each window's close is sent once even if CloseUnwound
    // is called again.
    for (const UnwoundWindow& w : std::exchange(unwound_, {})) runtime_.Send(WindowClosed{w.window});
}

int ProcContext::AskMessageBox(MessageBoxAsked box) {
    CloseUnwound();
    box.dialog = runtime_.NewDialogId();
    box.thread = thread_;
    int dialog = box.dialog;
    auto answer = AskAndWait(runtime_.impl_.get(), thread_, dialog, std::move(box));
    // 0 when no answer came because the program is stopping.
    return answer ? answer->number : 0;
}

std::optional<std::string> ProcContext::AskFile(FileDialogAsked dialog) {
    CloseUnwound();
    dialog.dialog = runtime_.NewDialogId();
    dialog.thread = thread_;
    int id = dialog.dialog;
    auto answer = AskAndWait(runtime_.impl_.get(), thread_, id, std::move(dialog));
    // An answer number of 0 means the dialog was cancelled, and that reads as nullopt, the same as
    // a stop.
    if (!answer || answer->number == 0) return std::nullopt;
    return answer->text;
}

}  // namespace vorel::ui
