// What the link-error window shows: the base message, and the detail (the trimmed full error text, else
// the trimmed short one) behind a button enabled only when there is a detail. Shared by the window of a
// program with windows and the message-box fallback; header only, so that the window's library needs no
// link library.
#pragma once

#include <string>

#include "foundation/Conversions.h"

namespace kel {

struct TMessageKELQuibClientCom {
  std::string MessageBase;
  std::string MsgErreur;
  bool DetailActif = false;

  static TMessageKELQuibClientCom Preparer(const std::string& MessageBase, const std::string& MessageErreur,
                                           const std::string& MessageErreurComplet) {
    TMessageKELQuibClientCom m;
    m.MessageBase = MessageBase;
    const std::string complet = Trim(MessageErreurComplet);
    m.MsgErreur = complet.empty() ? Trim(MessageErreur) : complet;
    m.DetailActif = !m.MsgErreur.empty();
    return m;
  }
};

}  // namespace kel
