// The post of the unexpected-error report over the general HTTP client: the report's document goes out as a
// JSON POST with a 5-second limit, and whatever happens on the way comes back as a status and a text, never
// as an exception, so that a report about one failure never raises a second one.
#pragma once

#include <string>

#include "foundation/log/U_ErreurInattendue.h"

namespace kel {

class TPosteErreurInattendueWeb : public IPosteErreurInattendue {
public:
  // Adresse: "http://" or "https://", host, optional ":" port, optional path. A transport failure (or an
  // address that cannot be read) gives a status other than 200 and the failure's text.
  TReponse Poster(const std::string& Adresse, const std::string& Corps) override;
};

}  // namespace kel
