#include "vat/InformationsTVA.h"

#include <algorithm>
#include <cmath>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/U_KELException.h"

namespace kel {

namespace {

const char* const BaseTVA = "DB_D_COMPTA";

std::string LitteralTVA(const std::string& Valeur) { return KELValSQLJet::Instance().Texte(Valeur); }

}  // namespace

// ---- Usage counters ----

void TGestionCompteurHTJet::Charger(const std::string& Compte) {
  Raz();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      BaseTVA, "SELECT ACH_CPT_CODE, ACH_FREQUENCE FROM AUTRE_COMPTE_HT WHERE CPT_CODE = " + LitteralTVA(Compte) +
                   " ORDER BY ACH_ORDRE");
  for (q->First(); !q->Eof(); q->Next())
    FCompteurs.push_back({q->FieldByName("ACH_CPT_CODE").AsString(),
                          q->FieldByName("ACH_FREQUENCE").IsNull() ? 0 : q->FieldByName("ACH_FREQUENCE").AsInteger()});
  Trier();
  FCptCode = Compte;
  FActif = true;
  First();
}

void TGestionCompteurHTJet::Trier() {
  std::stable_sort(FCompteurs.begin(), FCompteurs.end(),
                   [](const TCompteur& a, const TCompteur& b) { return a.Frequence > b.Frequence; });
}

void TGestionCompteurHTJet::First() {
  FPosition = 0;
  while (!Eof() && FCompteurs[FPosition].Frequence <= 0) ++FPosition;
}

void TGestionCompteurHTJet::AllerAuSuivant() {
  if (Eof()) return;
  ++FPosition;
  while (!Eof() && FCompteurs[FPosition].Frequence <= 0) ++FPosition;
}

void TGestionCompteurHTJet::Incrementer(const std::string& CompteHT, bool Decrementer) {
  auto it = std::find_if(FCompteurs.begin(), FCompteurs.end(), [&](const TCompteur& c) { return c.Compte == CompteHT; });
  if (it == FCompteurs.end()) {
    FCompteurs.push_back({CompteHT, 0});
    it = FCompteurs.end() - 1;
  }
  it->Frequence += Decrementer ? -1 : 1;
  if (it->Frequence < 0) it->Frequence = 0;
  Trier();
  First();
}

void TGestionCompteurHTJet::Enregistrer() {
  if (!FActif) return;
  KELBdd::ExecuterSQL(BaseTVA, "DELETE FROM AUTRE_COMPTE_HT WHERE CPT_CODE = " + LitteralTVA(FCptCode));
  int32_t ordre = 0;
  for (const TCompteur& c : FCompteurs) {
    ++ordre;
    KELBdd::ExecuterSQL(BaseTVA, Format("INSERT INTO AUTRE_COMPTE_HT (CPT_CODE, ACH_CPT_CODE, ACH_FREQUENCE, ACH_ORDRE) "
                                        "VALUES (%s, %s, %d, %d)",
                                        LitteralTVA(FCptCode), LitteralTVA(c.Compte), c.Frequence, ordre));
  }
}

void TGestionCompteurHTJet::Raz() {
  FCptCode.clear();
  FActif = false;
  FCompteurs.clear();
  FPosition = 0;
}

}  // namespace kel
