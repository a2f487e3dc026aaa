/*
 * Turns the stored periodic items of one kind into the groups, lines and totals their print shows.
 * LireEditionPeriodique reads the items into a flat list, works out the amount, prorata and
 * computed part of each, sorts the list, then cuts it into groups by regularisation account. The
 * cutting relies on the sort, and the notes of each group are read once the groups are complete.
 * Nothing is written to the databases.
 */
#include "yearend/periodic/EditionChargePeriodique.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/ConnexionCollaborateur.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"

namespace kel {

namespace {

TDateTime JourEdition(const TField& F) {
  if (F.IsNull()) return 0;
  const TDateTime d = std::floor(F.AsDateTime());
  return d <= 1 ? 0 : d;
}

}  // namespace

std::string NotesCompteEdition(const std::string& Compte) {
  std::string condition = RevisionApresFinExercice() ? "(NC_EXE = 10 OR NC_EXE = 0)" : "NC_EXE = 0";
  // In SQL a null NC_TYP does not satisfy this test either, so such notes are left out in this
  // mode too.
  if (ConnexionCollaborateur().AccesClientComptaEntWeb()) condition += " AND NC_TYP <> 0";
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", Format("SELECT NC_NOTE FROM NOTES_COMPTE WHERE CPT_CODE = %s AND %s ORDER BY NC_EXE",
                            KELValSQLJet::Instance().Texte(Compte), condition));
  std::string notes;
  // A blank note still adds its line break, so the result can be non-empty with nothing to read in
  // it. NotesEditionAImprimer therefore trims before testing.
  for (; !q->Eof(); q->Next()) notes += "\n" + q->FieldByName("NC_NOTE").AsString();
  return notes;
}

bool NotesEditionAImprimer(const std::string& Notes) { return !Trim(Notes).empty(); }

std::string TitreEditionPeriodique(TTypeChargePeriodique Type) {
  switch (Type) {
    case tcpChargeConstateAvance: return "Charges périodiques constatées par avance";
    case tcpChargeAPayer: return "Charges périodiques à payer";
    case tcpProduitConstateAvance: return "Produits périodiques constatés par avance";
    case tcpProduitRecevoir: return "Produits périodiques à recevoir";
    default: return "";
  }
}

std::vector<TGroupeEditionPeriodique> LireEditionPeriodique(TTypeChargePeriodique Type) {
  const KELValSQL& l = KELValSQLJet::Instance();
  const TDateTime debut = std::floor(DebutExercice()), fin = std::floor(FinExercice());
  const TDateTime revision = std::floor(DateRevision()), finNP1 = std::floor(FinExerciceNPlus(1));
  const bool centralise = TypeGenEcrPeriodique() == tgeCentralise;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION",
      Format("SELECT CPER_CODE, CPER_LIB, CPER_MT_SAISIE, CPER_DATE_DEB, CPER_DATE_FIN, CPER_CPT_REGUL, CPER_COCHER, CPER_PROV_NM1, "
             "CPT_CODE, LE_CODE FROM CHARGE_PERIODIQUE WHERE (CPER_TYPE_CHARGE = %d) AND (((CPER_DATE_DEB >= %s) AND (CPER_DATE_FIN <= %s)) "
             "OR (CPER_COCHER = TRUE))",
             static_cast<int>(Type), l.LaDate(debut), l.LaDate(fin)));
  struct TBrut {
    std::string Regul, Compte;
    TDateTime EcrDate;
    int32_t Code;
    TLigneEditionPeriodique Ligne;
  };
  std::vector<TBrut> bruts;
  for (; !q->Eof(); q->Next()) {
    TBrut b;
    b.Code = q->FieldByName("CPER_CODE").AsInteger();
    TLigneEditionPeriodique& x = b.Ligne;
    x.Compte = Trim(q->FieldByName("CPT_CODE").AsString());
    x.Libelle = Trim(q->FieldByName("CPER_LIB").AsString());
    x.Debut = JourEdition(q->FieldByName("CPER_DATE_DEB"));
    x.Fin = JourEdition(q->FieldByName("CPER_DATE_FIN"));
    x.Coche = q->FieldByName("CPER_COCHER").AsBoolean();
    x.NM1 = q->FieldByName("CPER_PROV_NM1").AsCurrency();
    // A null line code counts as -1, the value of an item entered by hand.
    const int32_t le = q->FieldByName("LE_CODE").IsNull() ? -1 : q->FieldByName("LE_CODE").AsInteger();
    const std::string propre = Trim(q->FieldByName("CPER_CPT_REGUL").AsString());
    // The item's own account counts outside the centralised layout only, and only when it is
    // filled in.
    b.Regul = centralise || propre.empty() ? CompteRegulPeriodique(x.Compte, Type) : propre;
    b.Compte = x.Compte;
    if (le < 1) {
      x.Saisie = true;
      x.Montant = q->FieldByName("CPER_MT_SAISIE").AsCurrency();
      b.EcrDate = 0;
    } else {
      x.Date = DateLigneEcriture(le);
      b.EcrDate = x.Date;
      const Currency m = MontantLigneEcriture(le);
      // The line's amount changes sign for a product account: -1200 prints as 1200.
      x.Montant = ModeComptePeriodique(x.Compte) == tpProduit ? -m : m;
      std::unique_ptr<TKELQuery> p = KELBdd::CreerRequete("DB_D_COMPTA", Format("SELECT LE_PIECE FROM LIGNE_ECRITURE WHERE LE_CODE = %d", le));
      if (!p->Eof()) x.Piece = Trim(p->FieldByName("LE_PIECE").AsString());
    }
    // An item entered in the assistant prints; a linked one only when its entry lies within the exercise.
    if (le != -1 && !(x.Date >= debut && x.Date <= fin && x.Date > 0)) continue;
    // A hand-entered item has no entry date, so 0 is passed in its place.
    const TProrata pr = CalculerProrataEcriture(Type, x.Debut, x.Fin, revision, x.Saisie ? 0 : x.Date);
    x.Prorata = LibelleProrata(pr);
    x.Calcule = AppliquerProrata(pr, x.Montant);
    // The period counts both its end days, hence the + 1, and the test on Debut keeps the divisor
    // at 1 or more. With Debut 100, Fin 199 and finNP1 179, 20 days of 100 lie beyond, so 1000
    // gives 200.
    if (finNP1 > 1 && x.Fin > finNP1 && x.Fin >= x.Debut) {
      x.FinNP1 = finNP1;
      x.PartAuDela = (x.Fin - finNP1) / (x.Fin - x.Debut + 1) * x.Montant.EnDouble();
    }
    bruts.push_back(std::move(b));
  }
  // Equal regularisation accounts must end up side by side for the grouping below. Within an
  // account, hand-entered items come first because their EcrDate is 0, and the item code settles
  // equal dates.
  std::sort(bruts.begin(), bruts.end(), [](const TBrut& A, const TBrut& B) {
    return std::tie(A.Regul, A.Compte, A.EcrDate, A.Code) < std::tie(B.Regul, B.Compte, B.EcrDate, B.Code);
  });
  std::vector<TGroupeEditionPeriodique> groupes;
  for (TBrut& b : bruts) {
    if (groupes.empty() || groupes.back().CompteRegul != b.Regul) {
      groupes.emplace_back();
      groupes.back().CompteRegul = b.Regul;
    }
    TGroupeEditionPeriodique& g = groupes.back();
    // Each line counts in Total and in exactly one of the two others, so Total stays the sum of
    // Selection and NonSelection.
    for (TTotalEditionPeriodique* t : {&g.Total, b.Ligne.Coche ? &g.Selection : &g.NonSelection}) {
      t->Montant += b.Ligne.Montant;
      t->Calcule += b.Ligne.Calcule;
      t->NM1 += b.Ligne.NM1;
    }
    // The line is moved last, since the totals above still read it.
    g.Lignes.push_back(std::move(b.Ligne));
  }
  for (TGroupeEditionPeriodique& g : groupes) g.Notes = NotesCompteEdition(g.CompteRegul);
  return groupes;
}

}  // namespace kel
