#include <benchmark/benchmark.h>

#include "headless_program.h"

namespace {

// One mode switch as the user makes it: the click, the handler, the list rebuilt row by row.
void BM_ModeSwitch(benchmark::State& state) {
  THeadlessProgram program;
  TForm1& form = program.Start();
  TRadioButton* const targets[] = {form.RadioButton1, form.RadioButton2, form.RadioButton3};
  TRadioButton* const target = targets[state.range(0)];
  TRadioButton* const other = target == form.RadioButton1 ? form.RadioButton2 : form.RadioButton1;
  for (auto _ : state) {
    form.UserClicked(*other);
    form.UserClicked(*target);
    program.backend.peers.calls.clear();
  }
  state.SetLabel(target->Name() + " and back, two switches per iteration");
}
BENCHMARK(BM_ModeSwitch)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_FilterToggle(benchmark::State& state) {
  THeadlessProgram program;
  TForm1& form = program.Start();
  for (auto _ : state) {
    form.UserClicked(*form.CheckBox1);
    program.backend.peers.calls.clear();
  }
}
BENCHMARK(BM_FilterToggle)->Unit(benchmark::kMicrosecond);

}  // namespace
