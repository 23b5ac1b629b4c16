#pragma once

#include <QObject>
#include <map>

class TTimer;

// Runs the component timers as Qt timers of the GUI thread, so their ticks also come in the loop of a modal box.
class TQtTimerHost : public QObject {
 public:
  // False when Qt has no timer to give.
  bool Start(TTimer& timer, unsigned intervalMs);
  void Stop(TTimer& timer);

 protected:
  void timerEvent(QTimerEvent* event) override;

 private:
  std::map<TTimer*, int> ids_;
  std::map<int, TTimer*> timers_;
};
