#include "SectionValuesJob.h"

#include <QCoreApplication>

namespace zarnek::ui {

SectionValuesJob::SectionValuesJob(Compute compute, QObject* parent)
    : QObject(parent), compute_(std::move(compute)) {
    pool_.setMaxThreadCount(1);
}

SectionValuesJob::~SectionValuesJob() {
    if (stop_)
        stop_->store(true);
    pool_.waitForDone();
}

void SectionValuesJob::Start(const core::SectionTable& table, section::SectionValuesRequest request,
                             std::uint64_t revision) {
    ++generation_;
    pending_ = true;
    if (running_) {
        stop_->store(true); // its values would be stale
        waiting_ = Work{table, request, revision};
    } else {
        Run({table, request, revision});
    }
}

// The values come back through the event loop; here they are taken from it at once.
void SectionValuesJob::Wait() {
    while (pending_) {
        pool_.waitForDone();
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    }
}

// The result comes back through the event loop, tagged with the generation it was started for;
// events for a job that is gone are dropped with it.
void SectionValuesJob::Run(Work work) {
    running_ = true;
    const std::uint64_t generation = generation_, revision = work.revision;
    stop_ = std::make_shared<std::atomic<bool>>(false);
    work.request.stop = stop_.get();
    pool_.start([this, generation, revision, work = std::move(work), stop = stop_] {
        section::SectionValues values;
        try {
            values = compute_(work.table, work.request);
        } catch (...) {
            values = section::FailedSectionValues(section::CurrentFailure());
        }
        QMetaObject::invokeMethod(
            this,
            [this, generation, revision, values = std::move(values)] {
                Done(generation, revision, values);
            },
            Qt::QueuedConnection);
    });
}

void SectionValuesJob::Done(std::uint64_t generation, std::uint64_t revision,
                            const section::SectionValues& values) {
    running_ = false;
    if (waiting_) {
        Run(std::move(*waiting_));
        waiting_.reset();
        return;
    }
    if (generation != generation_)
        return;
    pending_ = false;
    emit Finished(revision, values);
}

} // namespace zarnek::ui
