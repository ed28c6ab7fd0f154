#pragma once

#include <QString>

namespace zeb::qt::gui::widgets::detail {

// The operations that the labelled spin boxes hand on to their inner spin box
// unchanged. Labeled is the labelled widget, whose widget() is a Spin.
template <class Labeled, class Spin, class Value> class LabeledSpinForwards {
public:
    QString cleanText() const { return spin()->cleanText(); }
    Value minimum() const { return spin()->minimum(); }
    Value maximum() const { return spin()->maximum(); }
    void setMinimum(Value minimum) { spin()->setMinimum(minimum); }
    void setMaximum(Value maximum) { spin()->setMaximum(maximum); }
    void setRange(Value minimum, Value maximum) { spin()->setRange(minimum, maximum); }
    QString prefix() const { return spin()->prefix(); }
    void setPrefix(const QString& prefix) { spin()->setPrefix(prefix); }
    QString suffix() const { return spin()->suffix(); }
    void setSuffix(const QString& suffix) { spin()->setSuffix(suffix); }
    Value singleStep() const { return spin()->singleStep(); }
    void setSingleStep(Value step) { spin()->setSingleStep(step); }
    Value value() const { return spin()->value(); }

protected:
    Spin* spin() const { return static_cast<Spin*>(static_cast<const Labeled*>(this)->widget()); }
};

} // namespace zeb::qt::gui::widgets::detail
