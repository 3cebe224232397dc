#include "SectionValuesJob.h"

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

void SectionValuesJob::Start(const core::SectionTable& table,
                             section::SectionValuesRequest request) {
    ++generation_;
    pending_ = true;
    if (running_) {
        stop_->store(true); // its values would be stale
        waiting_ = Work{table, request};
    } else {
        Run({table, request});
    }
}

// The result comes back through the event loop, tagged with the generation it was started for;
// events for a job that is gone are dropped with it.
void SectionValuesJob::Run(Work work) {
    running_ = true;
    const std::uint64_t generation = generation_;
    stop_ = std::make_shared<std::atomic<bool>>(false);
    work.request.stop = stop_.get();
    pool_.start([this, generation, work = std::move(work), stop = stop_] {
        section::SectionValues values;
        try {
            values = compute_(work.table, work.request);
        } catch (...) {
            values = section::FailedSectionValues(section::CurrentFailure());
        }
        QMetaObject::invokeMethod(
            this, [this, generation, values = std::move(values)] { Done(generation, values); },
            Qt::QueuedConnection);
    });
}

void SectionValuesJob::Done(std::uint64_t generation, const section::SectionValues& values) {
    running_ = false;
    if (waiting_) {
        Run(std::move(*waiting_));
        waiting_.reset();
        return;
    }
    if (generation != generation_)
        return;
    pending_ = false;
    emit Finished(values);
}

} // namespace zarnek::ui
