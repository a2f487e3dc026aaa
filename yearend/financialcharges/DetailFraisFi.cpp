/*
 * Manages the rows behind the financial charges: it lists a category's accounts, adds up their
 * balance, checks a row being entered, switches rows in or out of the count, and stores the
 * result. The balance and selection functions work only on the vector passed in; nothing reaches
 * the base until EnregistrerStockFraisFi rewrites the rows of the accounts it is given. Settings
 * come in two layers, the firm's and the dossier's, and a save compares the values entered with
 * the firm's so that the dossier keeps its own value only where it differs.
 */
#include "yearend/financialcharges/DetailFraisFi.h"

#include <cmath>
#include <memory>

#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/Utf8.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

const KELValSQL& Jet() { return KELValSQLJet::Instance(); }

// A base that is not open ends in an exception here, so callers use the reference without a null
// test.
TKELDataBase& Revision() {
  TKELDataBase* b = TKELDataBase::ChercherDataBase("DB_D_REVISION");
  if (b == nullptr) throw EGestion("La base \"DB_D_REVISION\" n'est pas ouverte !");
  return *b;
}

// Any letter other than E, B or P falls to the FRAIS column, so an unknown category is not
// detected here.
const char* ColRacinesParam(char Typ) {
  switch (Typ) {
    case 'E': return "FRAISFI_EXPL_RAC";
    case 'B': return "FRAISFI_BANQ_RAC";
    case 'P': return "FRAISFI_EMPR_RAC";
    default: return "FRAISFI_FRAIS_RAC";
  }
}
// Null means the category has no method column; callers must test it before building SQL or
// reading a field.
const char* ColMethodeParam(char Typ) {
  switch (Typ) {
    case 'E': return "FRAISFI_EXPL_TYP";
    case 'B': return "FRAISFI_BANQ_TYP";
    case 'P': return "FRAISFI_EMPR_TYP";
    default: return nullptr;
  }
}

std::string Texte(const TField& F) { return F.IsNull() ? std::string() : F.AsString(); }

}  // namespace

std::vector<TCompteFraisFi> ComptesDetailFraisFi(char Typ, bool NPC) {
  std::vector<TCompteFraisFi> r;
  // The filter text is appended straight after (1 = 1), so an empty one still leaves a valid
  // statement.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE (1 = 1)" + ConstruireFiltreRacines(Typ, NPC, "COMPTE.CPT_CODE") +
                         " ORDER BY CPT_CODE");
  for (; !q->Eof(); q->Next()) r.push_back({Trim(q->FieldByName("CPT_CODE").AsString()), Texte(q->FieldByName("CPT_LIB"))});
  return r;
}

// Debit minus credit, over rows not marked "S". Both bounds are included but compared as text, not
// as numbers or prefixes: from "661" to "661", account "6611" is left out because it sorts after
// "661".
Currency SoldeComptesFraisFi(const std::vector<TLigneFraisFi>& Lignes, char Typ, const std::string& De, const std::string& A) {
  Currency s;
  for (const TLigneFraisFi& l : Lignes)
    if (l.Typ == Typ && l.Sel != "S" && l.Cpt >= De && l.Cpt <= A) s += l.Deb - l.Cre;
  return s;
}

// Returns the first failure, or an empty text when the row passes; Colonne, if given, receives the
// column at fault or is cleared. The period and the debit-or-credit rule apply to method 0 only,
// while an amount is required whatever the method.
std::string ControlerLigneFraisFi(const TLigneFraisFi& L, int32_t Methode, std::string* Colonne) {
  const auto echec = [&](const char* C, const char* M) {
    if (Colonne != nullptr) *Colonne = C;
    return std::string(M);
  };
  if (Methode == 0) {
    // Both sides lose their time of day, so a row at 18:00 on the last day is still inside the
    // period.
    if (std::floor(L.Date) < std::floor(DebutExercice())) return echec("Date", "Date inférieur à la période début !");
    if (std::floor(L.Date) > std::floor(DateRevision())) return echec("Date", "Date supérieur à la période fin !");
    if (L.Deb != Currency() && L.Cre != Currency()) return echec("Debit", "Montant débit ou crédit à renseigner !");
  }
  if (L.Deb == Currency() && L.Cre == Currency()) return echec("Debit", "Montant non renseigné !");
  if (Colonne != nullptr) Colonne->clear();
  return std::string();
}

TDateTime FinDeMoisFraisFi(TDateTime D) {
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  // Going through the 1st avoids any short-month problem: 15/02/2024 gives 01/02, then 01/03, less
  // one day 29/02/2024.
  return IncMonth(EncodeDate(a, m, 1), 1) - 1;
}

// Returns true only if a row changed: an unknown code, or a row that is not from the accounting,
// gives false and leaves the selection as it was.
bool InverserSelectionFraisFi(std::vector<TLigneFraisFi>& Lignes, int32_t Code) {
  for (TLigneFraisFi& l : Lignes) {
    if (l.Code != Code) continue;
    if (!l.DeLaCompta()) return false;
    l.Sel = l.Sel == "S" ? "" : "S";
    return true;
  }
  return false;
}

// Only rows from the accounting are set aside; the account's other rows go on counting in the
// balance.
void DeselectionnerTousFraisFi(std::vector<TLigneFraisFi>& Lignes, char Typ, const std::string& Cpt) {
  for (TLigneFraisFi& l : Lignes)
    if (l.Typ == Typ && l.Cpt == Cpt && l.DeLaCompta()) l.Sel = "S";
}

void SelectionnerTousFraisFi(std::vector<TLigneFraisFi>& Lignes, char Typ, const std::string& Cpt) {
  for (TLigneFraisFi& l : Lignes)
    if (l.Typ == Typ && l.Cpt == Cpt) l.Sel.clear();
}

// The deduction lives in the debit of the type "A" row: updated if present, otherwise inserted at
// the start of the financial year with no account.
void EnregistrerDeductionFraisFi(Currency Montant) {
  TKELDataBase& base = Revision();
  if (KELBdd::CompterNbEnregRequete(base, "SELECT FRAISFI_CODE FROM FRAISFI WHERE FRAISFI_TYP = \"A\"") > 0) {
    KELBdd::ExecuterSQL(base, Format("UPDATE FRAISFI SET FRAISFI_DEB = %s WHERE FRAISFI_TYP = \"A\"", Jet().Reel(Montant.EnDouble())));
    return;
  }
  KELBdd::ExecuterSQL(base, Format("INSERT INTO FRAISFI (FRAISFI_TYP, FRAISFI_DATE, CPT_CODE, FRAISFI_LIB, FRAISFI_DEB, FRAISFI_CRE, LE_CODE, "
                                   "FRAISFI_REC_MENS) VALUES (\"A\", %s, \"\", \"\", %s, 0, 0, 1)",
                                   Jet().LaDate(std::floor(DebutExercice())), Jet().Reel(Montant.EnDouble())));
}

// Each listed account is emptied for this category, then refilled, all in one transaction.
// Accounts absent from Comptes keep their stored rows, and lines in memory for them are not
// written.
void EnregistrerStockFraisFi(char Typ, const std::vector<TCompteFraisFi>& Comptes, const std::vector<TLigneFraisFi>& Lignes) {
  TKELDataBase& base = Revision();
  const std::string typ = Jet().Texte(std::string(1, Typ));
  TTransactionEcriture bloc(base);
  for (const TCompteFraisFi& c : Comptes) {
    KELBdd::ExecuterSQL(base, Format("DELETE FROM FRAISFI WHERE (CPT_CODE = %s) AND (FRAISFI_TYP = %s)", Jet().Texte(c.Code), typ));
    for (const TLigneFraisFi& l : Lignes) {
      if (l.Typ != Typ || l.Cpt != c.Code) continue;
      // The rows from the accounting that count are found again in the accounting: only the others are kept.
      if (l.DeLaCompta() && l.Sel != "S") continue;
      // The label is cut before it is quoted; cutting afterwards could lose the closing quote.
      KELBdd::ExecuterSQL(
          base, Format("INSERT INTO FRAISFI (FRAISFI_TYP, FRAISFI_DATE, CPT_CODE, FRAISFI_LIB, FRAISFI_DEB, FRAISFI_CRE, LE_CODE, "
                       "FRAISFI_REC_MENS) VALUES (%s, %s, %s, %s, %s, %s, %d, %d)",
                       typ, Jet().LaDate(std::floor(l.Date)), Jet().Texte(l.Cpt), Jet().Texte(utf8::Debut(l.Lib, 30)), Jet().Reel(l.Deb.EnDouble()),
                       Jet().Reel(l.Cre.EnDouble()), l.LeCode, l.RecMens));
    }
  }
  bloc.Valider();
}

// ---- Settings ----

TParamFraisFi LireParamFraisFi(bool NPC) {
  TParamFraisFi p;
  std::unique_ptr<TKELQuery> cabinet =
      KELBdd::CreerRequete("DB_C_REVISION", Format("SELECT * FROM FRAISFI_PARAM WHERE FRAISFI_UTIL_NPC = %s", Jet().Booleen(NPC)));
  std::unique_ptr<TKELQuery> dossier = KELBdd::CreerRequete("DB_D_REVISION", "SELECT * FROM FRAISFI_PARAM");
  for (size_t i = 0; i < CategoriesParamFraisFi.size(); ++i) {
    const char typ = CategoriesParamFraisFi[i];
    TParamCategorieFraisFi& c = p[i];
    if (!cabinet->Eof()) c.RacinesCabinet = Texte(cabinet->FieldByName(ColRacinesParam(typ)));
    if (!dossier->Eof()) c.RacinesDossier = Texte(dossier->FieldByName(ColRacinesParam(typ)));
    const char* m = ColMethodeParam(typ);
    if (m == nullptr) continue;
    // Anything but 1 counts as method 0 for the firm, whereas an unexpected dossier value becomes
    // -1, which stands for no choice of its own.
    if (!cabinet->Eof() && !cabinet->FieldByName(m).IsNull()) c.MethodeCabinet = cabinet->FieldByName(m).AsInteger() == 1 ? 1 : 0;
    if (!dossier->Eof() && !dossier->FieldByName(m).IsNull()) c.MethodeDossier = dossier->FieldByName(m).AsInteger();
    if (c.MethodeDossier != -1 && c.MethodeDossier != 0 && c.MethodeDossier != 1) c.MethodeDossier = -1;
  }
  return p;
}

void EnregistrerParamFraisFi(bool NPC, const std::array<std::string, 4>& Racines, const std::array<int32_t, 4>& Methodes) {
  // Read before any write, so every comparison below is made against the settings as they stood
  // before the save.
  const TParamFraisFi avant = LireParamFraisFi(NPC);
  TKELDataBase& base = Revision();
  TTransactionEcriture bloc(base);
  bool ligne = KELBdd::CompterNbEnregTable(base, "FRAISFI_PARAM") > 0;
  // The dossier's row, created on the first value to write: every value of the firm's.
  const auto ecrire = [&](const char* Colonne, const std::string& Valeur) {
    if (!ligne) {
      KELBdd::ExecuterSQL(base, "INSERT INTO FRAISFI_PARAM (FRAISFI_EXPL_TYP, FRAISFI_BANQ_TYP, FRAISFI_EMPR_TYP) VALUES (-1, -1, -1)");
      ligne = true;
    }
    KELBdd::ExecuterSQL(base, Format("UPDATE FRAISFI_PARAM SET %s = %s", Colonne, Valeur));
  };
  for (size_t i = 0; i < CategoriesParamFraisFi.size(); ++i) {
    const char typ = CategoriesParamFraisFi[i];
    const TParamCategorieFraisFi& a = avant[i];
    const std::string racines = Trim(Racines[i]);
    // Roots equal to the firm's are stored as blank, and only if the dossier row exists: with
    // "661" at the firm, "661 " creates no row, while "6615" does.
    if (racines != Trim(a.RacinesCabinet))
      ecrire(ColRacinesParam(typ), Jet().Texte(racines));
    else if (ligne)
      ecrire(ColRacinesParam(typ), "\"\"");
    const char* m = ColMethodeParam(typ);
    // An unchanged method stops here, which also spares the category's stored rows from the delete
    // below.
    if (m == nullptr || Methodes[i] == a.Methode()) continue;
    // Choosing the firm's method stores -1: with the firm at 0 and the dossier at 1, choosing 0
    // writes -1, not 0.
    ecrire(m, std::to_string(Methodes[i] == a.MethodeCabinet ? -1 : Methodes[i]));
    // The store's rows of a category do not carry over from one method to the other.
    KELBdd::ExecuterSQL(base, Format("DELETE FROM FRAISFI WHERE FRAISFI_TYP = %s", Jet().Texte(std::string(1, typ))));
  }
  bloc.Valider();
}

}  // namespace kel
