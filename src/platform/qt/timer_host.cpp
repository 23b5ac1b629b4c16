#include "platform/qt/timer_host.h"

#include <QTimerEvent>
#include <algorithm>
#include <climits>

#include "platform/timer.h"

bool TQtTimerHost::Start(TTimer& timer, unsigned intervalMs) {
  Stop(timer);
  const int id = startTimer(static_cast<int>(std::min<unsigned>(intervalMs, INT_MAX)), Qt::PreciseTimer);
  if (id == 0) return false;
  ids_[&timer] = id;
  timers_[id] = &timer;
  return true;
}

void TQtTimerHost::Stop(TTimer& timer) {
  const auto found = ids_.find(&timer);
  if (found == ids_.end()) return;
  killTimer(found->second);
  timers_.erase(found->second);
  ids_.erase(found);
}

void TQtTimerHost::timerEvent(QTimerEvent* event) {
  const auto found = timers_.find(event->timerId());
  if (found != timers_.end()) found->second->Tick();
}
