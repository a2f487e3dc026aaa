// The table of the detail print of the fiscal result 2033-B (see EditionIS2033B.h).
#include "yearend/corporatetax/addbacks/EditionIS2033B.h"

#include <array>
#include <memory>
#include <vector>

#include "accounting/ValeursRevision.h"
#include "booklet/FichierDetail.h"
#include "booklet/engine/U_GenerationED.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "reports/LiaisonExcel.h"
#include "yearend/corporatetax/DetailIS.h"
#include "yearend/corporatetax/LignesIS.h"
#include "yearend/corporatetax/TableDetailIS.h"
#include "yearend/corporatetax/addbacks/Formulaire2033B.h"

namespace kel {

namespace {

// Fills the print table of the 2033-B by walking the form's lines. A computed line gives at most
// one row, taken from the form's result table or its line states, while an entered line is
// expanded by AjouterDetailLigne through a working detail table. That table is generated again
// from one line to the next, so its rows are copied to the print table before the walk goes on.
// Print order follows insertion order, so moving a call moves its rows. The form must have been
// loaded first, as its results are read here and not computed.
const std::array<const char*, 19> kOrdre = {"312", "314", "316", "318", "322", "324", "330", "251", "998", "999",
                                            "997", "342", "350", "352", "354", "356", "360", "370", "372"};

const Currency Absent = MontantNonRenseigne;
const KELValSQL& Val() { return KELValSQLJet::Instance(); }
TKELDataBase& Temp() { return DataModuleBDDCommun().DatabaseTEMP(); }
// Keeps a blank distinct from 0 in the table: a blank is stored as NULL, and Valeur turns NULL
// back into a blank.
std::string Montant(Currency M) { return M == Absent ? "NULL" : Val().Monnaie(M); }
Currency Valeur(const TField& F) { return F.IsNull() ? Absent : F.AsCurrency(); }
constexpr const char* Detail = TFormulaire2033B::NomTableDetail;

void AjouterLigneEdition(const std::string& Ref, Currency Saisi, Currency Calcule, const std::string& LibelleCase,
                         const std::string& Libelle, const std::string& Compte) {
  // These three lines are built from several groupings by AjouterDetailLigne; their rows go out
  // with an empty account code whatever the detail held.
  const std::string compte = (Ref == "316" || Ref == "318" || Ref == "342") ? std::string() : Compte;
  KELBdd::ExecuterSQL(Temp(), Format("INSERT INTO TMP_ED_IS_2033 (ORDRE, IS_REF, CPT_CODE, CPT_LIB, N, MT_SAISIE, IS_LIB) "
                                     "VALUES (%d, %s, %s, %s, %s, %s, %s)",
                                     OrdreEdition2033B(Ref), Val().Texte(Ref), Val().Texte(compte), Val().Texte(Libelle),
                                     Montant(Calcule), Montant(Saisi), Val().Texte(LibelleCase)));
}

Currency MontantRegroupement(const std::string& RegCode) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      Temp(), Format("SELECT N FROM %s WHERE REG_CODE = %s", TFormulaire2033B::NomTableRegroupements, Val().Texte(RegCode).c_str()));
  if (q->Eof()) throw EGestion(Format("Regroupement \"%s\" non trouvé !", RegCode));
  // A null amount becomes 0 here, unlike in Valeur, so the zero test of the main loop also drops a
  // line with nothing computed.
  return q->FieldByName("N").IsNull() ? Currency() : q->FieldByName("N").AsCurrency();
}

Currency ValeurSaisie(const std::string& RegCode) { return LireValeurExtraComptable(CodeStatRegroupement(RegCode), 0, -1); }

// Fallback for a line without detail: its entered value as one row. A blank writes nothing, while
// an entered 0 does give a row.
void LigneValeurSaisie(const std::string& RegCode, const std::string& Ref) {
  const Currency v = ValeurSaisie(RegCode);
  if (v != Absent) AjouterLigneEdition(Ref, v, Absent, LibelleRegroupement(RegCode), "", "");
}

// The rows of detail file Nom of a line, each with its label and its amount as entered; none in the file: the
// line's entered value as a single row.
void AjouterLignesFichierDetail(const std::string& RegCode, const std::string& Ref, const std::string& Nom) {
  const std::string chemin = CheminFichierDetail(Nom, true, NumeroMillesimeCerfaIS(), 0);
  std::vector<std::pair<std::string, Currency>> lignes;
  if (KELFichier::Existe(chemin)) {
    const TFichierDetail f = LireFichierDetail(chemin);
    // Reading starts at the second line of the file. A line "Frais; 120 ;x" gives the label
    // "Frais" and the amount 120; one without a semicolon is skipped, and one whose amount does
    // not convert is kept with a blank amount.
    for (size_t i = 1; i < f.Lignes.size(); ++i) {
      const std::string& l = f.Lignes[i];
      const size_t pv = l.find(';');
      if (pv == std::string::npos) continue;
      std::string montant = Trim(l.substr(pv + 1));
      if (const size_t fin = montant.find(';'); fin != std::string::npos) montant = Trim(montant.substr(0, fin));
      Currency c;
      lignes.emplace_back(l.substr(0, pv), TryStrToCurr(montant, c) ? c : Absent);
    }
  }
  // Reached for a missing file as well as for one without a usable row.
  if (lignes.empty()) {
    LigneValeurSaisie(RegCode, Ref);
    return;
  }
  const std::string libelleCase = LibelleRegroupement(RegCode);
  for (const auto& [libelle, montant] : lignes) AjouterLigneEdition(Ref, montant, Absent, libelleCase, libelle, "");
}

// Generates the working detail of one line, trims it, adds the stored lines, then copies what
// remains to the print table. The order matters: rows flagged DETAIL are deleted before the stored
// lines are loaded, so the deletion cannot reach those.
void AjouterDetailLigne(TFormulaire2033B& F, const std::string& RegCode, const std::string& Ref) {
  if (Ref == "356") {
    LigneValeurSaisie(RegCode, Ref);
    return;
  }
  std::vector<std::string> codes;
  if (Ref == "316") codes = {"BIC_2058A_WB", "BIC_2058A_WC", "BIC_2058A_WD"};
  if (Ref == "318") codes = {"BIC_2058A_WE_CB", "BIC_2058A_WE_ICC", "BIC_2058A_WE_IMMO", "BIC_2058A_WF_CB"};
  if (Ref == "342")
    codes = {"BIC_2058A_L2", "BIC_2058A_0V", "BIC_2058A_PA", "BIC_2058A_1F", "BIC_2058A_HT", "BIC_2058A_L5",
             "BIC_2058A_PC", "BIC_2058A_PP", "BIC_2058A_2F", "BIC_2058A_ZY", "BIC_2058A_PB", "BIC_2058A_XF"};
  if (!codes.empty()) {
    GenererTableRegroupements(Detail, codes, F.GenerationES());
    if (Ref == "316") {
      // Deleted before AjouterLignesRegroupements runs, so that the rows it adds are out of reach
      // of this deletion.
      KELBdd::ExecuterSQL(Temp(), Format("DELETE * FROM %s WHERE DETAIL = TRUE", Detail));
      DataModuleBDDCommun().RafraichirDBTemp();
    }
    AjouterLignesRegroupements(Detail, codes, Ref);
  } else {
    GenererTableRegroupement(Detail, RegCode, F.GenerationES());
  }
  if (Ref == "330" || Ref == "350") {
    // The file rows go straight to the print table, ahead of the working rows; the detail rows of
    // the grouping are then removed so that they are not printed beside them.
    AjouterLignesFichierDetail(RegCode, Ref, Ref == "330" ? "2033B_DET1-1" : "2033B_DET2-1");
    KELBdd::ExecuterSQL(Temp(), Format("DELETE * FROM %s WHERE (DETAIL = TRUE)", Detail));
  }
  ChargerLignesImpotSociete(Ref, "2033-B", Detail);
  // The print rows take their line code from IS_REF, so generated rows that have none receive the
  // current line here.
  KELBdd::ExecuterSQL(Temp(), Format("UPDATE %s SET IS_REF = %s WHERE IS_REF IS NULL", Detail, Val().Texte(Ref)));
  DataModuleBDDCommun().RafraichirDBTemp();

  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      Temp(), Format("SELECT COMPTE, INTITULE, LIBELLE_IS, N, MT_SAISIE, IS_REF FROM %s ORDER BY %s", Detail,
                     Ref == "342" ? "VRE_NUM" : "COMPTE, VRE_NUM"));
  if (q->Eof()) {
    if (Ref != "330" && Ref != "350") LigneValeurSaisie(RegCode, Ref);
    return;
  }
  const std::string libelleCase = LibelleRegroupement(RegCode);
  for (; !q->Eof(); q->Next()) {
    const Currency n = Valeur(q->FieldByName("N")), saisi = Valeur(q->FieldByName("MT_SAISIE"));
    // A row with N = 0 and no entered amount is dropped; with N = 0 and an entered 50, or even an
    // entered 0, it is kept.
    if ((n == Absent || n == Currency()) && saisi == Absent) continue;
    AjouterLigneEdition(q->FieldByName("IS_REF").AsString(), saisi, n, libelleCase, LibelleDetail(q->FieldByName("INTITULE"), q->FieldByName("LIBELLE_IS")),
                        q->FieldByName("COMPTE").AsString());
  }
}

bool Parmi(const std::string& Ref, std::initializer_list<const char*> Refs) {
  for (const char* r : Refs)
    if (Ref == r) return true;
  return false;
}

}  // namespace

int OrdreEdition2033B(const std::string& Code) {
  for (size_t i = 0; i < kOrdre.size(); ++i)
    if (Code == kOrdre[i]) return static_cast<int>(i) + 1;
  return 0;
}

void RemplirTableEdition2033B(TFormulaire2033B& F, const std::function<void()>& Avancer) {
  // Both tables are dropped first, since CREATE TABLE fails on a name that already exists.
  KELBdd::DetruireTableTemp("DB_TEMP", "TMP_ED_IS_2033");
  KELBdd::DetruireTableTemp("DB_TEMP", Detail);
  KELBdd::ExecuterSQL(Temp(), "CREATE TABLE TMP_ED_IS_2033 (CODE_ED_IS COUNTER, ORDRE INTEGER, IS_REF TEXT (3), CPT_CODE TEXT (13), "
                              "CPT_LIB TEXT (128), N DOUBLE, MT_SAISIE DOUBLE, IS_LIB TEXT (128))");
  KELBdd::ExecuterSQL(Temp(), "CREATE INDEX PrimaryKey ON TMP_ED_IS_2033 (CODE_ED_IS) WITH PRIMARY");
  DataModuleBDDCommun().RafraichirDBTemp();

  bool resultatEcrit = false;  // the 370 / 372 row
  for (const TCaseFormulaireIS& c : CasesFormulaire2033B()) {
    if (Avancer) Avancer();
    const std::string ref = c.Ref;
    if (c.CalcSaisie != TCalcSaisie::csCalcule) {
      AjouterDetailLigne(F, c.RegCode, ref);
      if (ref == "330" && KELBdd::CompterNbEnregRequete(Temp(), "SELECT IS_REF FROM TMP_ED_IS_2033 WHERE (IS_REF = '330')") == 0)
        AjouterLigneEdition(ref, Absent, MontantRegroupement("RS330"), LibelleRegroupement("RS330"), "", "");
      continue;
    }
    // Read before the 370 / 372 case, so a grouping missing for those two lines raises as well.
    const Currency n = MontantRegroupement(c.RegCode);
    if (ref == "370" || ref == "372") {
      const Currency r370 = F.Etat("370").Calcule, r372 = F.Etat("372").Calcule;
      const bool nonNul = (r370 != Absent && r370 != Currency()) || (r372 != Absent && r372 != Currency());
      const Currency m = F.Etat(ref).Calcule;
      // Keeps a single result row. With 370 at 1200 and 372 at 0, only 370 is written; with both
      // at 0 or blank, the first one met is written with 0 and resultatEcrit holds back the other.
      if (nonNul ? (m == Absent || m == Currency()) : resultatEcrit) continue;
      resultatEcrit = true;
      AjouterLigneEdition(ref, Absent, nonNul ? m : Currency(), LibelleRegroupement(c.RegCode), "", "");
      continue;
    }
    // These four lines are printed even at 0 and take the form's state, because 352 and 354 are
    // recalculated there from the entered amounts and may differ from the result table.
    const bool toujours = Parmi(ref, {"312", "314", "352", "354"});
    if (n == Currency() && !toujours) continue;
    AjouterLigneEdition(ref, Absent, toujours ? F.Etat(ref).Calcule : n, LibelleRegroupement(c.RegCode), "", "");
  }
  DataModuleBDDCommun().RafraichirDBTemp();
}

}  // namespace kel
