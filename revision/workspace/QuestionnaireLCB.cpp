// The anti-money-laundering questionnaire's rules (see the header).
#include "revision/workspace/QuestionnaireLCB.h"

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "foundation/Format.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

// Lists the questionnaire's pages, stores the answers typed in them and spreads the birth dates
// over the year. EtatsQuestionnaireLCB produces the pages and the beneficiary numbers, which
// NumeroBeneficiaireSuivant then hands out one by one. EnregistrerReponsesLCB writes answers to
// month 0 of EXTRA_COMPTABLE, and CopierDatesNaissanceLCB takes month 0 as its source, so answers
// must be stored before the dates are copied. Both writers end by refreshing the open table on
// EXTRA_COMPTABLE.
const char* const DateNaissancePP = "LCB_PP_DTNAISS";
// A LIKE pattern: "%" stands for whatever lies between the prefix and DTNAISS, so one parameter
// covers the dates of every beneficiary.
const char* const DateNaissanceBeneficiaire = "LCB_BEN%DTNAISS";

std::string TexteLCB(TKELQuery& Q, const char* Champ) {
  TField* f = Q.FindField(Champ);
  return f == nullptr || f->IsNull() ? std::string() : f->AsString();
}

// The callers set the parameters first, then call Open or ExecSQL themselves.
std::unique_ptr<TKELQuery> Requete(const std::string& Sql) { return KELBdd::CreerRequete("DB_D_COMPTA", Sql, false); }

void RafraichirExtraComptable() {
  if (TKELTable* t = DataModuleBDDCompta().TableEXTRA_COMPTABLE(); t != nullptr && t->Active()) KELBdd::RafraichirTables({t});
}

}  // namespace

TQuestionnaireLCB EtatsQuestionnaireLCB(const std::vector<std::string>& CodesChaine, const TChercherEtatLCB& Etat) {
  TQuestionnaireLCB q;
  // Tells whether the page was found; the code and number set here replace whatever Etat put in
  // them.
  const auto ajouter = [&](const std::string& Code, int32_t Indice) {
    std::optional<TEtatLCB> e = Etat(Code);
    if (!e) return false;
    e->Code = Code;
    e->Indice = Indice;
    q.Etats.push_back(*e);
    return true;
  };
  for (const std::string& c : CodesChaine) {
    if (c == "LCB_QTR1" || c == "LCB_AMM1") {
      // Each of the two pages is looked up on its own, so one can be listed without the other.
      ajouter(c, 0);
      ajouter(c == "LCB_QTR1" ? "LCB_QTR2" : "LCB_AMM2", 0);
    } else if (c == "LCB_BEN01") {
      // A page not found is skipped without renumbering: with LCB_BEN03 missing, the list reads
      // "1", "2", "4" and so on, and page 4 still has Indice 4.
      for (int32_t n = 1; n <= 20; ++n)
        if (ajouter(Format("LCB_BEN%2.2d", n), n)) q.ListeBeneficiaire.push_back(std::to_string(n));
    } else if (c == "LCB_DNR" || c == "LCB_EOP" || c == "LCB_NOTE" || c == "LCB_PM" || c == "LCB_PP" || c == "LCB_RI") {
      ajouter(c, 0);
    }
  }
  return q;
}

std::string NumeroBeneficiaireSuivant(const std::vector<std::string>& Liste, int32_t& Indice) {
  // Past the end Indice stays where it is, so further calls keep returning an empty text.
  if (Indice < 0 || static_cast<size_t>(Indice) >= Liste.size()) return std::string();
  return Liste[static_cast<size_t>(Indice++)];
}

void EnregistrerReponsesLCB(const std::vector<std::string>& ClesModifiees) {
  // The destructor does the refresh, so it also happens when a key raises EGestion and the answers
  // already written must show.
  struct TFin {
    ~TFin() { RafraichirExtraComptable(); }
  } fin;
  for (const std::string& cle : ClesModifiees) {
    std::unique_ptr<TKELQuery> r = KELBdd::CreerRequete(DataModuleBDDCommun().DatabaseTEMP(),
                                                        "SELECT EXTRA_COMPTABLE, TEXTE, N FROM TMP_REGROUP WHERE REG_CODE = :CLE", false);
    r->ParamByName("CLE").SetAsString(cle);
    r->Open();
    if (r->Eof()) throw EGestion(Format("Regroupement \"%s\" non calculé !", cle));
    const std::string code = TexteLCB(*r, "EXTRA_COMPTABLE"), texte = TexteLCB(*r, "TEXTE");
    TField& n = r->FieldByName("N");
    // A null amount is stored as 0, unlike the date copy below, which keeps null.
    const double valeur = n.IsNull() ? 0.0 : n.AsFloat();
    std::unique_ptr<TKELQuery> existe = Requete("SELECT EC_CODE FROM EXTRA_COMPTABLE WHERE (EC_CODE = :CODE) AND (EC_MOIS = 0)");
    existe->ParamByName("CODE").SetAsString(code);
    existe->Open();
    // Both statements use the same three parameters, so the binding below serves either one. A
    // code met twice is inserted, then updated.
    std::unique_ptr<TKELQuery> ecrire =
        Requete(existe->Eof() ? "INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_LIB, EC_V0) VALUES (:CODE, 0, :LIB, :V0)"
                              : "UPDATE EXTRA_COMPTABLE SET EC_LIB = :LIB, EC_V0 = :V0 WHERE (EC_CODE = :CODE) AND (EC_MOIS = 0)");
    ecrire->ParamByName("CODE").SetAsString(code);
    ecrire->ParamByName("LIB").SetAsString(texte);
    ecrire->ParamByName("V0").SetValue(Variant(valeur));
    ecrire->ExecSQL();
  }
}

void CopierDatesNaissanceLCB() {
  struct TFin {
    ~TFin() { RafraichirExtraComptable(); }
  } fin;
  {
    // Without a condition on EC_MOIS, this marks the month 0 rows too, along with any month
    // already present.
    std::unique_ptr<TKELQuery> q = Requete("UPDATE EXTRA_COMPTABLE SET EC_REPRISE = TRUE WHERE (EC_CODE = :PP OR EC_CODE LIKE :BEN)");
    q->ParamByName("PP").SetAsString(DateNaissancePP);
    q->ParamByName("BEN").SetAsString(DateNaissanceBeneficiaire);
    q->ExecSQL();
  }
  struct TDate {
    std::string Code, Lib;
    Variant Valeur;
  };
  // The dates are read in full and the query released before the loop starts writing to the same
  // table.
  std::vector<TDate> dates;
  {
    std::unique_ptr<TKELQuery> q =
        Requete("SELECT EC_CODE, EC_V0, EC_LIB FROM EXTRA_COMPTABLE WHERE (EC_MOIS = 0) AND (EC_CODE = :PP OR EC_CODE LIKE :BEN)");
    q->ParamByName("PP").SetAsString(DateNaissancePP);
    q->ParamByName("BEN").SetAsString(DateNaissanceBeneficiaire);
    q->Open();
    for (q->First(); !q->Eof(); q->Next()) {
      TField& v = q->FieldByName("EC_V0");
      dates.push_back({TexteLCB(*q, "EC_CODE"), TexteLCB(*q, "EC_LIB"), v.IsNull() ? Variant(VarNull{}) : Variant(v.AsFloat())});
    }
  }
  // Twelve writes per date: two dates give 24 rows, inserted or updated one at a time.
  for (const TDate& d : dates)
    for (int32_t m = 1; m <= 12; ++m) {
      std::unique_ptr<TKELQuery> nb = Requete("SELECT COUNT(*) as NB FROM EXTRA_COMPTABLE WHERE EC_MOIS = :MOIS AND EC_CODE = :CODE");
      nb->ParamByName("MOIS").SetValue(Variant(m));
      nb->ParamByName("CODE").SetAsString(d.Code);
      nb->Open();
      const bool absent = nb->Eof() || nb->FieldByName("NB").AsInteger() < 1;
      std::unique_ptr<TKELQuery> e =
          Requete(absent ? "INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_LIB, EC_V0, EC_REPRISE) VALUES (:CODE, :MOIS, :LIB, :V0, TRUE)"
                         : "UPDATE EXTRA_COMPTABLE SET EC_V0 = :V0, EC_REPRISE = TRUE WHERE EC_MOIS = :MOIS AND EC_CODE = :CODE");
      e->ParamByName("CODE").SetAsString(d.Code);
      e->ParamByName("MOIS").SetValue(Variant(m));
      // The UPDATE has no :LIB parameter, since an existing month keeps its text.
      if (absent) e->ParamByName("LIB").SetAsString(d.Lib);
      e->ParamByName("V0").SetValue(d.Valeur);
      e->ExecSQL();
    }
}

}  // namespace kel
