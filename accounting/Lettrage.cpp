// Lettering of one account's lines (see the header). The writer follows one path for every operation: the
// lines are written by blocks of 50 codes, then the N+1 mark of the group is set from its lines as stored,
// then a partial group that balances becomes a full lettering, and an unlettering dissolves what it leaves
// of the account's partial groups. The web copy, the e-invoicing notification and the VAT-on-receipts side
// table of the full lettering engine are not part of this build.
#include "accounting/Lettrage.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "accounting/BaseDossier.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELValSQL.h"
#include "foundation/Utf8.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

using comptabilite::AliasDossier;
using comptabilite::Executer;
constexpr size_t LignesParCondition = 50;

const KELValSQL& Jet() { return KELValSQLJet::Instance(); }

std::string Booleen(bool Valeur) { return Jet().Booleen(Valeur); }

// One condition per block of 50 line codes: "(LE_CODE = 1) OR (LE_CODE = 2)".
std::vector<std::string> ConditionsLignes(const TDictionnaireLeCodeDateLet& Lignes) {
  std::vector<std::string> conditions;
  std::string courante;
  size_t n = 0;
  for (const auto& [code, date] : Lignes) {
    courante += (n == 0 ? "" : " OR ") + Format("(LE_CODE = %d)", code);
    if (++n == LignesParCondition) {
      conditions.push_back(courante);
      courante.clear();
      n = 0;
    }
  }
  if (n > 0) conditions.push_back(courante);
  return conditions;
}

// What the writer needs to know of one partial group of the account, read from its lines as stored.
struct TGroupePartiel {
  int32_t NbLignes = 0;
  Currency Solde;           // debit minus credit
  TDateTime DateMax = 0;    // latest line date
  bool ApresExercice = false;  // a line dated after the end of exercise N
  bool MarqueNP1 = false;      // a line flagged LE_LETP1
};

// The partial groups of the account (codes not empty), or only the one of Code when it is given.
std::map<std::string, TGroupePartiel> GroupesPartiels(const std::string& Compte, const std::string& Code = "") {
  std::string requete =
      "SELECT LE_LET, LE_LETP1, LE_DEB_PIV, LE_CRE_PIV, ECR_ANNEE, ECR_MOIS, LE_JOUR FROM ECRITURE INNER JOIN "
      "LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE (LIGNE_ECRITURE.CPT_CODE = " +
      Jet().Texte(Compte) + ") AND (LE_LET_PARTIEL = TRUE) AND ";
  requete += Code.empty() ? std::string("(LE_LET <> \"\")") : "(LE_LET = " + Jet().Texte(Code) + ")";
  std::map<std::string, TGroupePartiel> groupes;
  const TDateTime finExercice = FinExercice();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(AliasDossier, requete);
  for (q->First(); !q->Eof(); q->Next()) {
    TGroupePartiel& g = groupes[q->FieldByName("LE_LET").AsString()];
    ++g.NbLignes;
    g.Solde += q->FieldByName("LE_DEB_PIV").AsCurrency() - q->FieldByName("LE_CRE_PIV").AsCurrency();
    TDateTime date = 0;
    if (TryEncodeDate(q->FieldByName("ECR_ANNEE").AsInteger(), q->FieldByName("ECR_MOIS").AsInteger(),
                      q->FieldByName("LE_JOUR").AsInteger(), date)) {
      g.DateMax = std::max(g.DateMax, date);
      if (date > finExercice) g.ApresExercice = true;
    }
    if (q->FieldByName("LE_LETP1").AsBoolean()) g.MarqueNP1 = true;
  }
  return groupes;
}

void RafraichirLignes() {
  if (TKELTable* lignes = DataModuleBDDCompta().TableLIGNE_ECRITURE(); lignes != nullptr && lignes->Active())
    KELBdd::RafraichirTables({lignes});
}

}  // namespace

std::string LettrageSuivant(const std::string& Code) {
  if (utf8::Longueur(Code) > 4) throw EGestion("Le numéro de lettrage doit avoir entre 0 et 4 caractères !");
  std::string code = UpperCase(Code);
  if (code.empty() || code == "ZZZZ") return "A";
  size_t i = code.size();
  while (i > 0 && code[i - 1] == 'Z') code[--i] = 'A';
  if (i == 0) return "A" + code;
  code[i - 1] = static_cast<char>(code[i - 1] + 1);
  return code;
}

TLettrage::TLettrage(std::string Compte, Currency Tolerance, std::string CodeContrepartie, TDateTime DateFin)
    : FCompte(std::move(Compte)),
      FTolerance(Tolerance),
      FCodeContrepartie(std::move(CodeContrepartie)),
      FDateFin(DateFin) {}

TKELTable& TLettrage::LigneCompte() const {
  TKELTable& comptes = *DataModuleBDDCompta().TableCOMPTE();
  if (!comptes.FindKey({Variant(FCompte)})) throw EGestion(Format("Compte \"%s\" non trouvé !", FCompte.c_str()));
  return comptes;
}

std::string TLettrage::DernierLettrage() const { return LigneCompte().FieldByName("CPT_DER_LET").AsString(); }

std::string TLettrage::IncDernierLettrage() {
  TKELTable& comptes = LigneCompte();
  const std::string code = LettrageSuivant(comptes.FieldByName("CPT_DER_LET").AsString());
  KELBdd::EditerEnreg(comptes);
  comptes.FieldByName("CPT_DER_LET").SetAsString(code);
  comptes.FieldByName("CPT_NIV_REL").SetAsInteger(0);
  KELBdd::ValiderEnreg(comptes);
  return code;
}

std::string TLettrage::LettrerLignes(const TDictionnaireLeCodeDateLet& Lignes, Currency SommeContrepartie) {
  // The counterpart entry needs the entry generator, which is built on this library: it is not posted here.
  if (SommeContrepartie != Currency())
    throw EGestion("Contrepartie de lettrage automatique impossible : aucun générateur d'écritures !");
  const std::string code = IncDernierLettrage();
  Ecrire(Lignes, code, false, false);
  return code;
}

void TLettrage::LettrerLignesPartiel(const TDictionnaireLeCodeDateLet& Lignes, const std::string& CodeLettre) {
  if (CodeLettre.empty())
    Ecrire(Lignes, IncDernierLettrage(), true, false);
  else
    Ecrire(Lignes, CodeLettre, true, true);
}

void TLettrage::DelettrerLignes(const TDictionnaireLeCodeDateLet& Lignes) { Ecrire(Lignes, "", false, false); }

void TLettrage::DelettrerLignePartiel(int32_t LeCode) { Ecrire({{LeCode, 0}}, "", false, false); }

std::string TLettrage::ConditionCompte(const std::string& Prefixe) const {
  if (FCompte.empty()) throw Exception("Aucun compte n'a été indiqué !");
  return "(" + (Prefixe.empty() ? std::string() : Prefixe + ".") + "CPT_CODE = " + Jet().Texte(FCompte) + ")";
}

void TLettrage::DelettrerGroupe(const std::string& Groupe, bool Rafraichir) {
  if (Trim(Groupe).empty()) return;
  std::string codes;
  for (std::string reste = Groupe; !reste.empty();)
    codes += (codes.empty() ? "" : ", ") + Jet().Texte(KELChaine::ExtraireEltSyntaxical(reste, ';'));
  Executer("UPDATE LIGNE_ECRITURE SET LE_LET = \"\", LE_LET_PARTIEL = FALSE, LE_LETP1 = FALSE, LE_DATE_LET = " +
           Jet().LaDate(0) + " WHERE " + ConditionCompte("") + " AND (LE_LET IN (" + codes + "))");
  if (Rafraichir) RafraichirLignes();
}

void TLettrage::Ecrire(const TDictionnaireLeCodeDateLet& Lignes, const std::string& Code, bool Partiel,
                       bool CodeExistant) {
  (void)CodeExistant;  // only the web copy's CPT_DER_LET depends on it
  if (Lignes.empty()) return;
  // The lines table is refreshed whatever the way out.
  struct TRafraichir {
    ~TRafraichir() {
      try {
        RafraichirLignes();
      } catch (...) {
        // The write's own error, if any, is the one the caller must see.
      }
    }
  } rafraichir;

  const bool complet = !Partiel && !Code.empty();
  TDateTime dateLettrage = 0;
  for (const auto& [leCode, date] : Lignes) dateLettrage = std::max(dateLettrage, date);
  const std::vector<std::string> conditions = ConditionsLignes(Lignes);

  for (const std::string& condition : conditions) {
    std::string set = "LE_LET = " + Jet().Texte(Code) + ", LE_LET_PARTIEL = " + Booleen(Partiel);
    if (complet) set += ", LE_DATE_LET = " + Jet().LaDate(dateLettrage);
    if (Code.empty()) set += ", LE_LETP1 = FALSE, LE_DATE_LET = " + Jet().LaDate(0);
    Executer("UPDATE LIGNE_ECRITURE SET " + set + " WHERE " + condition);
  }

  // N+1 mark: the group holds a line after the end of exercise N (and not after the end date when set).
  if (!Code.empty()) {
    std::string requete =
        "SELECT COUNT(*) AS NB FROM ECRITURE INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = "
        "LIGNE_ECRITURE.ECR_CODE WHERE (LIGNE_ECRITURE.CPT_CODE = " +
        Jet().Texte(FCompte) + ") AND (LE_LET = " + Jet().Texte(Code) +
        ") AND (DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR) > " + Jet().LaDate(FinExercice()) + ")";
    if (FDateFin != 0) requete += " AND (DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR) <= " + Jet().LaDate(FDateFin) + ")";
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(AliasDossier, requete);
    if (!q->IsEmpty() && q->FieldByName("NB").AsInteger() > 0) {
      if (Partiel) {
        Executer("UPDATE LIGNE_ECRITURE SET LE_LETP1 = TRUE WHERE " + ConditionCompte("") +
                 " AND (LE_LET = " + Jet().Texte(Code) + ")");
      } else {
        for (const std::string& condition : conditions)
          Executer("UPDATE LIGNE_ECRITURE SET LE_LETP1 = TRUE WHERE " + condition);
      }
    }
  }

  // A partial group that now balances, with two lines at least, becomes a full lettering.
  if (Partiel) {
    const auto groupes = GroupesPartiels(FCompte, Code);
    if (auto it = groupes.find(Code);
        it != groupes.end() && it->second.NbLignes >= 2 && it->second.Solde == Currency())
      Completer(Code, it->second.DateMax);
  }

  // What an unlettering leaves of the account's partial groups.
  if (Code.empty() && LettragePartielAutorise()) {
    for (const auto& [code, g] : GroupesPartiels(FCompte)) {
      if (g.NbLignes == 1)
        Executer("UPDATE LIGNE_ECRITURE SET LE_LET = \"\", LE_LET_PARTIEL = FALSE, LE_LETP1 = FALSE, LE_DATE_LET = " +
                 Jet().LaDate(0) + " WHERE " + ConditionCompte("") + " AND (LE_LET = " + Jet().Texte(code) +
                 ") AND (LE_LET_PARTIEL = TRUE)");
    }
    for (const auto& [code, g] : GroupesPartiels(FCompte)) {
      if (g.MarqueNP1 && !g.ApresExercice)
        Executer("UPDATE LIGNE_ECRITURE SET LE_LETP1 = FALSE WHERE " + ConditionCompte("") +
                 " AND (LE_LET = " + Jet().Texte(code) + ") AND (LE_LET_PARTIEL = TRUE)");
      if (g.Solde == Currency()) Completer(code, g.DateMax);
    }
  }
}

void TLettrage::Completer(const std::string& Code, TDateTime Date) {
  Executer("UPDATE LIGNE_ECRITURE SET LE_LET_PARTIEL = FALSE, LE_DATE_LET = " + Jet().LaDate(Date) + " WHERE " +
           ConditionCompte("") + " AND (LE_LET = " + Jet().Texte(Code) + ")");
}

}  // namespace kel
