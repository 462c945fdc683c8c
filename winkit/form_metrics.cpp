#include "winkit/form_metrics.h"

#include "winkit/graphics.h"

namespace winkit {

Size DesignedClientSize(const FormModel& form) {
  return {form.width - kDesignedFrame.width, form.height - kDesignedFrame.height};
}

int ProportionalTextHeight(const FormModel& form, int fontHeight) {
  if (form.font.height == 0 || fontHeight == form.font.height)
    return form.textHeight;
  return ScaleRounded(form.textHeight, fontHeight, form.font.height);
}

}  // namespace winkit
