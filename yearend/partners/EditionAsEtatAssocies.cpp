/*
 * Computes the partners' statement in one pass over the register, from closing share and capital
 * figures supplied by the caller. Each row gives a line with its address, amount and percentage,
 * and the totals add up these line values as they go, so the gaps in the header compare the
 * caller's figures with what the lines hold. The test for a company with shares stands apart and
 * reads the commons instead of the open dossier.
 */
#include "yearend/partners/EditionAsEtatAssocies.h"

#include <memory>

#include "data/KELBdd.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KELValSQL.h"
#include "yearend/partners/LectureAssocies.h"

namespace kel {

bool DossierSocieteParActions() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_COMMUN", "SELECT STA_CODE FROM DOSSIER WHERE DOS_CODE = " + KELValSQLJet::Instance().Texte(CodeDossierEnCours()));
  for (; !q->Eof(); q->Next()) {
    const std::string s = Trim(q->FieldByName("STA_CODE").AsString());
    // The prefix admits the whole family and the two exclusions compare the full trimmed code:
    // "12226" passes, "12225" does not. One matching row is enough.
    if (s.rfind("1222", 0) == 0 && s != "12225" && s != "122251") return true;
  }
  return false;
}

std::array<std::string, 3> LignesAdresseEtatAssocie(const std::string& Complement, const std::string& Voie, const std::string& Ville) {
  const std::string c = Trim(Complement), v = Trim(Voie), t = Trim(Ville);
  // This case comes first so that a missing town still leaves the complement and the street
  // printed when both are known.
  if (!c.empty() && !v.empty()) return {c, v, t};
  if (t.empty()) return {};
  if (c.empty() && v.empty()) return {t, "", ""};
  return {c.empty() ? v : c, t, ""};
}

TEtatAssocies CalculerEtatAssocies(Currency NbPartsFin, Currency CapitalFin) {
  TEtatAssocies e;
  e.NbPartsFin = NbPartsFin;
  e.CapitalFin = CapitalFin;
  for (const TEnregAssocie2072& a : LireEnregs2072("SELECT * FROM ASSOCIE ORDER BY ASS_RS, ASS_CODE")) {
    TLigneEtatAssocie l;
    const int32_t numero = a.E("ASS_NUMV");
    const std::string voie = numero == 0 ? Trim(a.T("ASS_NATV")) : std::to_string(numero) + " " + Trim(a.T("ASS_NATV"));
    // With neither postal code nor office the town is a single blank, which the trimming in
    // LignesAdresseEtatAssocie turns into a missing town.
    l.Adresse = LignesAdresseEtatAssocie(a.T("ASS_CPLT"), voie, Trim(a.T("ASS_CP")) + " " + Trim(a.T("ASS_BUR")));
    l.Nom = a.B("ASS_MORALE") ? a.T("ASS_RS") : Trim(Trim(a.T("ASS_RS")) + " " + Trim(a.T("ASS_PRENOM")));
    l.NbPart = Currency::DepuisDouble(a.N("ASS_NBPART"));
    // With 25 shares out of 100 and a capital of 8000, the amount is 25 × 8000 / 100 = 2000 and
    // the percentage 25. Both tests for zero guard the division or leave the amount empty.
    if (CapitalFin != Currency() && NbPartsFin != Currency())
      l.Montant = Currency::DepuisDouble(l.NbPart.EnDouble() * CapitalFin.EnDouble() / NbPartsFin.EnDouble());
    if (NbPartsFin != Currency()) l.Pourcentage = Currency::DepuisDouble(l.NbPart.EnDouble() / NbPartsFin.EnDouble() * 100);
    e.CumPAss += l.NbPart;
    e.CumMAss += l.Montant.value_or(Currency());
    e.CumCAss += l.Pourcentage.value_or(Currency());
    e.Lignes.push_back(std::move(l));
  }
  return e;
}

}  // namespace kel
