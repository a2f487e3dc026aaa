/*
 * Loads the lines of one invoice or credit-note assistant from FAC_ECRITURE and shapes them for
 * printing. A single ordered pass builds groups by TTC account, filling group and grand totals as
 * each row is read, and the account notes are attached once the groups are complete. A second
 * entry point lists the document references held by the same rows. Both entry points select rows
 * through the same condition, so the printed lines and the documents match.
 */
#include "yearend/invoices/EditionFactureAvoir.h"

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/ConnexionCollaborateur.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "yearend/framework/UtilsORI.h"

namespace kel {

namespace {

const KELValSQL& LitEdit() { return KELValSQLJet::Instance(); }

std::string ConditionEdition(const TParamAssistant& Param) {
  return AjouterFiltreRevNP1(Format("(EA_CODE_NATURE = %s)", LitEdit().Texte(Param.Code)), "FAC_REV_NP1", false);
}

// Each addition rounded to the dossier's amount decimals.
void Ajouter(Currency& Total, Currency Montant) { Total = KELFormater::ArrondiMonnetaire(Total + Montant); }

void AjouterTotal(TTotalEditionFacture& T, const TTotalEditionFacture& M) {
  Ajouter(T.HT, M.HT);
  Ajouter(T.TVA, M.TVA);
  Ajouter(T.TTC, M.TTC);
  Ajouter(T.HTNM1, M.HTNM1);
  Ajouter(T.TVANM1, M.TVANM1);
  Ajouter(T.TTCNM1, M.TTCNM1);
}

std::string NotesCompte(const std::string& Compte) {
  // Exercise 0 notes are read in both cases; exercise 10 notes are added only when the revision
  // falls after the year end, and the sort puts them last.
  std::string cond = RevisionApresFinExercice() ? "(NC_EXE = 10 OR NC_EXE = 0)" : "NC_EXE = 0";
  // A company reaching its own dossier does not see the internal notes; a collaborator acting for it does.
  if (ConnexionCollaborateur().AccesClientComptaEntWeb()) cond += " AND NC_TYP <> 0";
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", Format("SELECT NC_NOTE FROM NOTES_COMPTE WHERE CPT_CODE = %s AND %s ORDER BY NC_EXE", LitEdit().Texte(Compte), cond));
  std::string notes;
  // The newline comes before each note, so the result is either empty or starts with a line break.
  for (; !q->Eof(); q->Next()) notes += "\n" + q->FieldByName("NC_NOTE").AsString();
  return notes;
}

}  // namespace

TEditionFacture LireEditionFacture(const TParamAssistant& Param) {
  TEditionFacture e;
  if (Param.Code.empty()) return e;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION", "SELECT * FROM FAC_ECRITURE WHERE " + ConditionEdition(Param) + " ORDER BY FAC_CPT_TTC, FAC_CPT_HT, FAC_CODE");
  for (; !q->Eof(); q->Next()) {
    const auto t = [&q](const char* C) { return Trim(q->FieldByName(C).AsString()); };
    const auto m = [&q](const char* C) { return q->FieldByName(C).IsNull() ? Currency() : q->FieldByName(C).AsCurrency(); };
    const std::string ttc = t("FAC_CPT_TTC");
    // Only the last group is compared, which works because the query sorts by FAC_CPT_TTC first.
    // Accounts A, A, B give two groups; without that sort an account could be split over several.
    if (e.Groupes.empty() || e.Groupes.back().CptTTC != ttc) {
      e.Groupes.emplace_back();
      e.Groupes.back().CptTTC = ttc;
    }
    // This reference holds for the current row only, since a later emplace_back may move the
    // groups.
    TGroupeEditionFacture& g = e.Groupes.back();
    TLigneEditionFacture l;
    l.CptHT = t("FAC_CPT_HT");
    {
      std::unique_ptr<TKELQuery> b =
          KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CYC_CODE FROM BALANCE WHERE CPT_CODE = " + LitEdit().Texte(l.CptHT));
      // An account with no BALANCE row leaves the cycle at its default.
      if (!b->Eof()) l.Cycle = Trim(b->FieldByName("CYC_CODE").AsString());
    }
    l.Tiers = q->FieldByName("FAC_LIB_TIERS").AsString();
    l.Libelle = q->FieldByName("FAC_LIB_ECR").AsString();
    l.HT = m("FAC_MT_HT");
    l.TVA = m("FAC_MT_TVA");
    l.TTC = m("FAC_MT_TTC");
    l.HTNM1 = m("FAC_MT_HT_NM1");
    l.TVANM1 = m("FAC_MT_TVA_NM1");
    l.TTCNM1 = m("FAC_MT_TTC_NM1");
    // Searching backwards from position 0 makes this a prefix test: "GED;12" matches, "X;GED;12"
    // does not.
    l.Ged = t("FAC_GED").rfind("GED;", 0) == 0;
    l.GedNM1 = t("FAC_GED_NM1").rfind("GED;", 0) == 0;
    l.Selection = q->FieldByName("FAC_TRANSFERT").AsBoolean();
    TTotalEditionFacture montants{l.HT, l.TVA, l.TTC, l.HTNM1, l.TVANM1, l.TTCNM1};
    // The full totals must be added before the two N-1 amounts are cleared below. A selected row
    // of 100, 20, 120, 80, 16, 96 adds all six here, but 100, 20, 120, 80, 0, 0 to the selection.
    AjouterTotal(g.Total, montants);
    AjouterTotal(e.Total, montants);
    // The selection parts carry HT, VAT, TTC and HT N-1 only.
    montants.TVANM1 = montants.TTCNM1 = Currency();
    AjouterTotal(l.Selection ? g.Selection : g.NonSelection, montants);
    AjouterTotal(l.Selection ? e.Selection : e.NonSelection, montants);
    // The move comes last because the steps above still read the line.
    g.Lignes.push_back(std::move(l));
  }
  // Running after the loop costs one notes query per group rather than one per row.
  for (TGroupeEditionFacture& g : e.Groupes) g.Notes = NotesCompte(g.CptTTC);
  return e;
}

std::vector<std::string> DocumentsEditionFacture(const TParamAssistant& Param) {
  std::vector<std::string> docs;
  // All FAC_GED references come before the FAC_GED_NM1 ones, and a reference found twice is listed
  // twice.
  for (const char* colonne : {"FAC_GED", "FAC_GED_NM1"}) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_REVISION", Format("SELECT %s FROM FAC_ECRITURE WHERE (%s <> \"\") AND %s ORDER BY FAC_CODE", colonne, colonne,
                                ConditionEdition(Param)));
    for (; !q->Eof(); q->Next()) {
      const std::string d = Trim(q->FieldByName(colonne).AsString());
      // Drops values made only of blanks, which can pass the SQL filter.
      if (!d.empty()) docs.push_back(d);
    }
  }
  return docs;
}

}  // namespace kel
