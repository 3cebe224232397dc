#include "SectionValuesJob.h"

namespace zarnek::ui {

SectionValuesJob::SectionValuesJob(Compute compute, QObject* parent)
    : QObject(parent), compute_(std::move(compute)) {
    pool_.setMaxThreadCount(1);
}

SectionValuesJob::~SectionValuesJob() {
    pool_.waitForDone();
}

void SectionValuesJob::Start(const core::SectionTable& table,
                             const section::SectionValuesRequest& request) {
    ++generation_;
    pending_ = true;
    if (running_)
        waiting_ = Task{table, request};
    else
        Run({table, request});
}

// The result comes back through the event loop, tagged with the generation it was started for;
// events for a job that is gone are dropped with it.
void SectionValuesJob::Run(Task task) {
    running_ = true;
    const std::uint64_t generation = generation_;
    pool_.start([this, generation, task = std::move(task)] {
        section::SectionValues values = compute_(task.table, task.request);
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
