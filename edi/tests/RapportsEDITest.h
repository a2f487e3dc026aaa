// Answers to a filing as the portals and the tax administration write them: one line, an envelope around
// the messages given, and a partner's acknowledgement that carries a rejection and an anomaly.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace kel::test {

inline std::string Enveloppe(const std::string& Emetteur, const std::string& Reference, const std::string& CodeGroupe,
                      const std::string& Corps, const std::string& Test = "", const std::string& Syntaxe = "UNOC:3") {
  return "UNA:+,? 'UNB+" + Syntaxe + "+" + Emetteur + "+12345678900012:5+250306:1430+REF0001+++++" + Reference +
         (Test.empty() ? "" : "+" + Test) + "'UNG+CRTVA+" + Emetteur + "+12345678900012+250306:1430+G1+UN+D:96A:" +
         CodeGroupe + "'" + Corps + "UNE+1+G1'UNZ+1+REF0001'";
}

inline const std::string MessagePartenaire =
    "UNH+1+CRTVA:D:96A:UN'DTM+242:20250305:102'DTM+310:202503061015:203'RFF+ACW:INFENT0001'"
    "NAD+MS+98765432100019:100:107++PORTAIL EDI+1 RUE X+PARIS++75001+FR'"
    "NAD+MR+12345678900012++CABINET UN+2 AV Y+LYON++69001+FR'RFF+ACD:1 D1'"
    "SEQ++1'GIS+1:REJ:2+X+EEG'FTX+AAI+++Texte un:Texte deux?: suite:::'CCI+++LIS1'CAV+E01:1:2:GEN'"
    "SEQ++1'GIS+1:ANO:2+X+DEC'CCI+++LIS9'CAV+ZZ9:1:2:DET'UNT+14+1'";

// The names of the files of a history folder without their time stamp ("#yyyymmddhhnn-"), sorted.
inline std::vector<std::string> NomsHistorique(const std::string& Dossier) {
  std::vector<std::string> r;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(Dossier, ec)) {
    const std::string nom = e.path().filename().string();
    r.push_back(nom.substr(nom.find('-') + 1));
  }
  std::sort(r.begin(), r.end());
  return r;
}

}  // namespace kel::test
