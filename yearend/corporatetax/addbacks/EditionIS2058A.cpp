// The table of the detail print of the fiscal result 2058-A (see EditionIS2058A.h).
#include "yearend/corporatetax/addbacks/EditionIS2058A.h"

#include <array>
#include <memory>
#include <vector>

#include "accounting/ValeursRevision.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "reports/LiaisonExcel.h"
#include "yearend/corporatetax/LignesIS.h"
#include "yearend/corporatetax/TableDetailIS.h"
#include "yearend/corporatetax/addbacks/Formulaire2058A.h"

namespace kel {

namespace {

// Fills the print table of the 2058-A by walking the form's boxes. A simple computed box gives at
// most one row; entered boxes, and most sub-lines of the composed boxes XE and XW, go through
// AjouterDetailLigne, which builds TMP_IS_REF, corrects it and copies its rows. TMP_IS_REF is
// working state shared by those calls, so each one must finish copying before the next begins.
// Amounts come from TMP_REGROUP_IS and from the form's box states, so the form has to be loaded
// beforehand.
const std::array<const char*, 49> kOrdre = {"WA", "WB", "WD", "WE", "WF", "WG", "WI", "XX", "WJ", "XZ", "XY", "I7", "K7",
                                            "I8", "ZN", "WN", "WO", "XR", "WQ", "Y1", "Y3", "WR", "WS", "WT", "WU", "WV",
                                            "WH", "WP", "WW", "WXB", "I6", "WZ", "XA", "ZX", "ZY", "XD", "XF", "XS", "XG",
                                            "Y2", "XH", "XI", "XJ", "ZL", "XK", "XL", "XM", "XN", "XO"};

const Currency Absent = MontantNonRenseigne;
const KELValSQL& Val() { return KELValSQLJet::Instance(); }
TKELDataBase& Temp() { return DataModuleBDDCommun().DatabaseTEMP(); }
std::string Montant(Currency M) { return M == Absent ? "NULL" : Val().Monnaie(M); }
Currency Valeur(const TField& F) { return F.IsNull() ? Absent : F.AsCurrency(); }

void AjouterLigneEdition(int Ordre, const std::string& Ref, Currency Saisi, Currency Calcule, const std::string& CodeEC,
                         const std::string& LibelleCase, const std::string& Libelle, const std::string& Compte) {
  // Drops the rows of accounts beginning with 6582 unless DossierSousNPC() holds. The test uses
  // the account as received, before it is blanked below, so it also works for the boxes printed
  // without an account.
  if (Compte.rfind("6582", 0) == 0 && !DossierSousNPC()) return;
  const std::string compte = (Ref == "WE" || Ref == "K7" || Ref == "XF") ? std::string() : Compte;
  // WXB exists only to find a place in the print order: its ORDRE is 30, while the row itself is
  // stored under XB, a code kOrdre does not contain.
  KELBdd::ExecuterSQL(Temp(), Format("INSERT INTO TMP_ED_IS (ORDRE, IS_REF, CPT_CODE, CPT_LIB, N, MT_SAISIE, IS_LIB, "
                                     "IS_CODE_EC) VALUES (%d, %s, %s, %s, %s, %s, %s, %s)",
                                     Ordre, Val().Texte(Ref == "WXB" ? "XB" : Ref), Val().Texte(compte), Val().Texte(Libelle),
                                     Montant(Calcule), Montant(Saisi), Val().Texte(LibelleCase), Val().Texte(CodeEC)));
}

// The computed amount of a grouping of the form's result table; EGestion when it is not there.
Currency MontantRegroupement(const std::string& RegCode) {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(Temp(), "SELECT N FROM TMP_REGROUP_IS WHERE REG_CODE = " + Val().Texte(RegCode));
  if (q->Eof()) throw EGestion(Format("Regroupement \"%s\" non trouvé !", RegCode));
  // Null is read as 0, so a box with a row but no amount is treated like a zero box and not as a
  // missing grouping.
  return q->FieldByName("N").IsNull() ? Currency() : q->FieldByName("N").AsCurrency();
}

// Used for ZL, and for a box whose detail turns out empty: one row with the entered value, or none
// when it is blank.
void LigneValeurSaisie(const std::string& RegCode, const std::string& Ref) {
  const Currency v = LireValeurExtraComptable(CodeStatRegroupement(RegCode), 0, -1);
  if (v != Absent) AjouterLigneEdition(OrdreEdition2058A(Ref), Ref, v, Absent, "", LibelleRegroupement(RegCode), "", "");
}

// Works in a fixed order: generate the detail, remove or correct generated rows, load the stored
// lines, give each row a box code, then read. Ref is the box being expanded, but each printed row
// carries the code found in its own IS_REF.
void AjouterDetailLigne(TFormulaire2058A& F, const std::string& RegCode, const std::string& Ref) {
  if (Ref == "ZL") {
    LigneValeurSaisie(RegCode, Ref);
    return;
  }
  // The refresh follows the deletion so that the steps after it read the table without the deleted
  // rows.
  const auto sansSousTotaux = [] {
    KELBdd::ExecuterSQL(Temp(), "DELETE * FROM TMP_IS_REF WHERE DETAIL = TRUE");
    DataModuleBDDCommun().RafraichirDBTemp();
  };
  if (Ref == "WE" || Ref == "XF") {
    const std::vector<std::string> codes =
        Ref == "WE" ? std::vector<std::string>{"BIC_2058A_WE_CB", "BIC_2058A_WE_ICC", "BIC_2058A_WE_IMMO"}
                    : std::vector<std::string>{"BIC_2058A_HT", "BIC_2058A_L2", "BIC_2058A_L5", "BIC_2058A_K3",
                                               "BIC_2058A_PA", "BIC_2058A_0V", "BIC_2058A_1F", "BIC_2058A_2F",
                                               "BIC_2058A_PP", "BIC_2058A_PC", "BIC_2058A_PB", "BIC_2058A_XF"};
    GenererTableRegroupements("TMP_IS_REF", codes, F.GenerationES());
    // For WE the flagged rows go before AjouterLignesRegroupements adds its own, which therefore
    // stay. XF keeps its flagged rows.
    if (Ref == "WE") sansSousTotaux();
    AjouterLignesRegroupements("TMP_IS_REF", codes, Ref);
  } else {
    GenererTableRegroupement("TMP_IS_REF", RegCode, F.GenerationES());
  }
  // The detail rows of WB are removed only when ImpositionDossier() is 'S'; otherwise they are
  // printed with the rest.
  if (Ref == "WB" && ImpositionDossier() == 'S') sansSousTotaux();
  if (Ref == "WQ" || Ref == "XG") {
    std::unique_ptr<TKELQuery> r =
        KELBdd::CreerRequete(Temp(), "SELECT N FROM TMP_REGROUP_IS WHERE REG_CODE = " + Val().Texte(RegCode));
    // The row whose account is the grouping code itself takes the amount of the form's result
    // table, so the print agrees with the form. A null amount is copied as NULL; without a result
    // row the generated amount stays.
    if (!r->Eof())
      KELBdd::ExecuterSQL(Temp(), Format("UPDATE TMP_IS_REF SET N = %s WHERE COMPTE = %s", Montant(Valeur(r->FieldByName("N"))),
                                         Val().Texte(RegCode)));
  }
  // Comes after the deletions above, which would otherwise also apply to the stored lines.
  ChargerLignesImpotSociete(Ref, "2058-A", "TMP_IS_REF");
  // Only rows without a code are filled, so a code already present keeps its own print position.
  KELBdd::ExecuterSQL(Temp(), "UPDATE TMP_IS_REF SET IS_REF = " + Val().Texte(Ref) + " WHERE IS_REF IS NULL");
  // The currency-translation accounts take their N-1 balance.
  if (Ref == "XG") KELBdd::ExecuterSQL(Temp(), "UPDATE TMP_IS_REF SET [N] = [N-1] WHERE (COMPTE LIKE \"477%\")");
  if (Ref == "WQ") KELBdd::ExecuterSQL(Temp(), "UPDATE TMP_IS_REF SET [N] = [N-1] WHERE (COMPTE LIKE \"476%\")");
  DataModuleBDDCommun().RafraichirDBTemp();

  const bool parNumero = Ref == "XF" || Ref == "K7";
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      Temp(), std::string("SELECT COMPTE, INTITULE, LIBELLE_IS, N, MT_SAISIE, IS_REF, IS_CODE_EC FROM TMP_IS_REF ORDER BY ") +
                  (parNumero ? "VRE_NUM" : "COMPTE, VRE_NUM"));
  // Tests the table, not the rows printed: if it holds only zero rows, the loop skips them all and
  // this fallback does not run.
  if (q->Eof()) {
    LigneValeurSaisie(RegCode, Ref);
    return;
  }
  const std::string libelleCase = LibelleRegroupement(RegCode);
  for (; !q->Eof(); q->Next()) {
    const Currency n = Valeur(q->FieldByName("N")), saisi = Valeur(q->FieldByName("MT_SAISIE"));
    // N has its final value by now, so a 476 or 477 account is judged on its N-1 balance: at 0
    // without an entered amount it is dropped.
    if ((n == Absent || n == Currency()) && saisi == Absent) continue;
    const std::string compte = q->FieldByName("COMPTE").AsString(), ref = q->FieldByName("IS_REF").AsString();
    std::string code = q->FieldByName("IS_CODE_EC").AsString();
    // For box XG, accounts beginning with 6990 are printed with code ZI, whatever code the row
    // held.
    if (Ref == "XG" && compte.rfind("6990", 0) == 0) code = "ZI";
    // ORDRE is looked up from the row's own code. RA, WL2 and L7 are not in kOrdre, so rows with
    // these codes get 0 and depend on CODE_ED_IS for their place.
    AjouterLigneEdition(OrdreEdition2058A(ref), ref, saisi, n, code, libelleCase, LibelleDetail(q->FieldByName("INTITULE"), q->FieldByName("LIBELLE_IS")),
                        compte);
  }
}

bool ParmiBoites(const std::string& Ref, std::initializer_list<const char*> Refs) {
  for (const char* r : Refs)
    if (Ref == r) return true;
  return false;
}

}  // namespace

int OrdreEdition2058A(const std::string& Code) {
  for (size_t i = 0; i < kOrdre.size(); ++i)
    if (Code == kOrdre[i]) return static_cast<int>(i) + 1;
  return 0;
}

void RemplirTableEdition2058A(TFormulaire2058A& F, const std::function<void()>& Avancer) {
  // Leftovers of an earlier print are removed first; the table is created again below and CREATE
  // TABLE would fail if it still existed.
  KELBdd::DetruireTableTemp("DB_TEMP", "TMP_ED_IS");
  KELBdd::DetruireTableTemp("DB_TEMP", "TMP_IS_REF");
  KELBdd::ExecuterSQL(Temp(), "CREATE TABLE TMP_ED_IS (CODE_ED_IS COUNTER, ORDRE INTEGER, IS_REF TEXT (3), CPT_CODE TEXT (13), "
                              "CPT_LIB TEXT (128), N DOUBLE, MT_SAISIE DOUBLE, IS_LIB TEXT (128), IS_CODE_EC TEXT(16))");
  KELBdd::ExecuterSQL(Temp(), "CREATE INDEX PrimaryKey ON TMP_ED_IS (CODE_ED_IS) WITH PRIMARY");
  DataModuleBDDCommun().RafraichirDBTemp();

  bool resultatEcrit = false;  // the XN / XO row
  for (const TCase2058A& c : CasesFormulaire2058A()) {
    if (Avancer) Avancer();
    const std::string ref = c.Ref;
    if (c.CalcSaisie != TCalcSaisie::csCalcule) {
      if (ref == "XB") {
        // XB is expanded under WXB, the code kOrdre knows; AjouterLigneEdition turns it back into
        // XB.
        AjouterDetailLigne(F, "BIC_2058A_WXB", "WXB");
      } else if (ref == "K7") {
        // K7 has no detail of its own in the print: its two sub-lines are expanded one after the
        // other.
        AjouterDetailLigne(F, "BIC_2058A_WL2", "WL2");
        AjouterDetailLigne(F, "BIC_2058A_L7", "L7");
      } else {
        AjouterDetailLigne(F, c.RegCode, ref);
      }
      continue;
    }
    // XE is printed as its five sub-lines, without a row for the box total.
    if (ref == "XE") {
      AjouterDetailLigne(F, "BIC_2058A_WD", "WD");
      AjouterDetailLigne(F, "BIC_2058A_WE", "WE");
      AjouterDetailLigne(F, "BIC_2058A_WF_CB", "WF");
      AjouterDetailLigne(F, "TVTS", "WG");
      AjouterDetailLigne(F, "BIC_2058A_RA", "RA");
      continue;
    }
    if (ref == "XW") {
      // WI and XX are single totals, skipped at 0, whereas WJ and XZ below are expanded into their
      // detail. A missing grouping raises here too.
      for (const auto& [code, sous] : {std::pair{"BIC_2058B_YN", "WI"}, {"BIC_2058A_XX", "XX"}}) {
        const Currency n = MontantRegroupement(code);
        if (n != Currency()) AjouterLigneEdition(OrdreEdition2058A(sous), sous, Absent, n, "", LibelleRegroupement(code), "", "");
      }
      AjouterDetailLigne(F, "BIC_2058A_WJ", "WJ");
      AjouterDetailLigne(F, "BIC_2058A_XZ", "XZ");
      continue;
    }
    const Currency n = MontantRegroupement(c.RegCode);
    if (ref == "XN" || ref == "XO") {
      const Currency xn = F.Etat("XN").Calcule, xo = F.Etat("XO").Calcule;
      const bool nonNul = (xn != Absent && xn != Currency()) || (xo != Absent && xo != Currency());
      const Currency m = F.Etat(ref).Calcule;
      // Leaves one result row. With XN at 0 and XO at 800, XN is skipped and XO written with 800;
      // with both at 0 or blank, the first one met is written with 0 and the second is skipped.
      if (nonNul ? (m == Absent || m == Currency()) : resultatEcrit) continue;
      resultatEcrit = true;
      AjouterLigneEdition(OrdreEdition2058A(ref), ref, Absent, nonNul ? m : Currency(), "", LibelleRegroupement(c.RegCode), "", "");
      continue;
    }
    const bool toujours = ParmiBoites(ref, {"WA", "WR", "WS", "XH", "XI", "XJ"});
    if (n == Currency() && !toujours) continue;
    // WR, XH, XI and XJ show the form's own state, in which a blank is stored as NULL. WA and WS,
    // also printed at 0, keep the amount of the result table, where null has become 0.
    const Currency montant = ParmiBoites(ref, {"WR", "XH", "XI", "XJ"}) ? F.Etat(ref).Calcule : n;
    AjouterLigneEdition(OrdreEdition2058A(ref), ref, Absent, montant, "", LibelleRegroupement(c.RegCode), "", "");
  }
  DataModuleBDDCommun().RafraichirDBTemp();
}

}  // namespace kel
