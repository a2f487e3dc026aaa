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

struct TLigneTVA {
  Currency Taux;
  std::string Deductible, Collecte;
};

// The row of the code valid at the date: among the rows whose end is empty or not before the date, the one
// that ends first (an open row last).
bool LigneTVAValide(const std::string& CodeTVA, TDateTime Date, TLigneTVA& Ligne) {
  if (Trim(CodeTVA).empty()) return false;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      BaseTVA, "SELECT TVA_TAUX, TVA_CPT_DEDUCTIBLE, TVA_CPT_COLLECTEE, TVA_DATE_VALIDITE FROM TVA WHERE TVA_CODE = " +
                   LitteralTVA(CodeTVA));
  const double jour = std::floor(Date);
  bool trouve = false;
  double meilleure = 0;
  for (q->First(); !q->Eof(); q->Next()) {
    const bool ouverte = q->FieldByName("TVA_DATE_VALIDITE").IsNull() || q->FieldByName("TVA_DATE_VALIDITE").AsDateTime() == 0;
    const double fin = ouverte ? 1e9 : std::floor(q->FieldByName("TVA_DATE_VALIDITE").AsDateTime());
    if (fin < jour || (trouve && fin >= meilleure)) continue;
    trouve = true;
    meilleure = fin;
    Ligne.Taux = Currency::DepuisDouble(q->FieldByName("TVA_TAUX").IsNull() ? 0 : q->FieldByName("TVA_TAUX").AsFloat());
    Ligne.Deductible = q->FieldByName("TVA_CPT_DEDUCTIBLE").AsString();
    Ligne.Collecte = q->FieldByName("TVA_CPT_COLLECTEE").AsString();
  }
  return trouve;
}

}  // namespace

bool LireTauxTVA(const std::string& CodeTVA, Currency& Taux, TDateTime Date) {
  TLigneTVA l;
  const bool trouve = LigneTVAValide(CodeTVA, Date, l);
  Taux = trouve ? l.Taux : Currency();
  return trouve;
}

bool LireComptesTVA(const std::string& CodeTVA, std::string& CompteDeductible, std::string& CompteCollecte,
                    TDateTime Date, Currency& Taux) {
  if (Date == 0) throw EKELException("LireComptesTVA", "Erreur Informations TVA : date non renseignée !");
  TLigneTVA l;
  const bool trouve = LigneTVAValide(CodeTVA, Date, l);
  CompteDeductible = trouve ? l.Deductible : std::string();
  CompteCollecte = trouve ? l.Collecte : std::string();
  Taux = trouve ? l.Taux : Currency();
  return trouve;
}

bool EstCompteIntraCommunautaire(const std::string& Compte) {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(BaseTVA, "SELECT CPT_INTRA_COMM FROM COMPTE WHERE CPT_CODE = " + LitteralTVA(Compte));
  q->First();
  return !q->Eof() && !q->Fields()[0]->IsNull() && q->Fields()[0]->AsBoolean();
}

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
