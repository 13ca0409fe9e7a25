#pragma once

#include <QRegularExpression>
#include <QString>

#include <optional>

// The mouse handlers Kelvra writes into a classic block's areas, as patterns of their
// text: white space around the parts, the ";" and a "return true" where Kelvra writes one
// are optional. The captures are the handler's string or number as written.
namespace HandlerForms {

const QRegularExpression &status(); // window.status='...';return true
const QRegularExpression &switchOn(); // on('imageK')
const QRegularExpression &switchOff(); // off('origimage')
const QRegularExpression &writeTip(); // writeTip(K);return true
const QRegularExpression &showTip(); // showtip(this,event,'...')
const QRegularExpression &hideTip(); // hidetip()

// A handler's text matched against one of the forms: its captures, or nothing.
std::optional<QRegularExpressionMatch> captures(const QRegularExpression &form,
                                                const QString &text);

} // namespace HandlerForms
