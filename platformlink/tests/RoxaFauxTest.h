// The tests' recognition module: it notes what it is told (rates, recognised and keyed values, zones), keeps the
// third parties it receives (refusing "FREFUS"), gives back the learning set by the test and an empty reading.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/Format.h"
#include "platformlink/tests/FabriqueQuibTest.h"

namespace kel::test {

// Two records hold what a test reads back: Appels, filled in call order through Noter, and
// TiersRecus. Both are public, so a test compares them directly.
class TRoxaFaux : public KELQuibClientCOM::KELRoxa {
public:
  // The rate alone is kept: the first two strings are dropped, so a test on Appels cannot tell
  // which code came with "TAUX 20".
  bool AjouteTauxTVA(const std::string&, const std::string&, const std::string& t) override { return Noter("TAUX " + t); }
  bool AjouteRecoTTC(const std::string& m) override { return Noter("TTC " + m); }
  bool AjouteRecoHT(const std::string& m) override { return Noter("HT " + m); }
  bool AjouteRecoTVA(const std::string& m) override { return Noter("TVA " + m); }
  bool AjoutRecoDate(const std::string& m) override { return Noter("DATE " + m); }
  bool AjoutRecoPiece(const std::string& m) override { return Noter("PIECE " + m); }
  bool AjoutRecoAvoir(const std::string& m) override { return Noter("AVOIR " + m); }
  bool AjouteSeparateurFact(const std::string& m) override { return Noter("SEPFACT " + m); }
  // Empties the third parties and leaves Appels as it is; the reset adds no line there.
  bool RazTiers() override {
    TiersRecus.clear();
    return true;
  }
  // The third party is stored before its account is looked at, so a refused "FREFUS" is still
  // found in TiersRecus. The pointer is dereferenced and must not be null.
  bool AjouteTier(const std::shared_ptr<KELQuibClientCOM::Tiers>& t) override {
    TiersRecus.push_back(t);
    return t->Compte != "FREFUS";
  }
  // Null until the test sets Appris; afterwards the caller shares the test's own object.
  std::shared_ptr<KELQuibClientCOM::KELApprentissageTiers> getApprentissageTiers() override { return Appris; }
  // A new reading at each call, so what a caller writes in one does not show in the next.
  std::shared_ptr<KELQuibClientCOM::KELFacture> getInfoFacture() override { return std::make_shared<KELQuibClientCOM::KELFacture>(); }
  bool DefiniTTC_XY(int32_t l, int32_t t, int32_t r, int32_t b) override { return Noter(Format("TTC_XY %d %d %d %d", l, t, r, b)); }
  bool DefiniPiece_XY(int32_t l, int32_t t, int32_t r, int32_t b) override { return Noter(Format("PIECE_XY %d %d %d %d", l, t, r, b)); }
  bool DefiniDate_XY(int32_t l, int32_t t, int32_t r, int32_t b) override { return Noter(Format("DATE_XY %d %d %d %d", l, t, r, b)); }
  bool DefiniHT_XY(const std::string& x, int32_t l, int32_t t, int32_t r, int32_t b) override {
    return Noter(Format("HT_XY %s %d %d %d %d", x, l, t, r, b));
  }
  bool DefiniTVA_XY(const std::string& x, int32_t l, int32_t t, int32_t r, int32_t b) override {
    return Noter(Format("TVA_XY %s %d %d %d %d", x, l, t, r, b));
  }
  // The equals sign separates a defined value from a recognised one: DefiniPiece("F-1") notes
  // "PIECE= F-1", AjoutRecoPiece("F-1") notes "PIECE F-1".
  bool DefiniPiece(const std::string& n) override { return Noter("PIECE= " + n); }
  bool DefiniDate(const std::string& d) override { return Noter("DATE= " + d); }
  bool DefiniHT(const std::string& x, const std::string& m) override { return Noter("HT= " + x + " " + m); }
  bool DefiniTVA(const std::string& x, const std::string& m) override { return Noter("TVA= " + x + " " + m); }
  bool DefiniTTC(const std::string& m) override { return Noter("TTC= " + m); }
  std::vector<std::shared_ptr<KELQuibClientCOM::Tiers>> TiersRecus;
  std::shared_ptr<KELQuibClientCOM::KELApprentissageTiers> Appris;
  bool Noter(const std::string& a) {
    Appels.push_back(a);
    return true;
  }
  std::vector<std::string> Appels;
};

}  // namespace kel::test
