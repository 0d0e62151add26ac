// Has the listener report the focused field as if it had just taken the focus.
window.__orlavo && window.__orlavo.reportFocus && window.__orlavo.reportFocus();
