// The data of the preparation prints of a return (see PreparationDeclarationTVA.h).
#include "vat/returns/PreparationDeclarationTVA.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KELFormater.h"
#include "vat/common/LignesCerfaTVA.h"
#include "vat/common/OutilsTVA.h"

namespace kel {

namespace {

// Gathers the rows behind the preparation prints of a VAT return. ProposerDebutEditionTVA suggests
// where the period starts, then LireDecompteTVA and LireAcquisitionsIntraComTVA each read the
// accounting base over such a period into plain lines, and TVADecompteTVA works out the tax of one
// line. Nothing is stored here or kept between calls.
Currency MontantPreparation(const TField& F) { return F.IsNull() ? Currency() : F.AsCurrency(); }

}  // namespace

// The annual forms start with the financial year, whatever month is given. For a periodicity other
// than 0 or 1 the two results are left untouched, so the caller should set them beforehand.
void ProposerDebutEditionTVA(int32_t Annee, int32_t Mois, int32_t& AnneeDebut, int32_t& MoisDebut) {
  const TTypeTVA type = TypeTVADossier();
  if (type == TTypeTVA::ttvaCA12 || type == TTypeTVA::ttvaCA12A) {
    int j = 0;
    DecodeDate(DebutExercice(), AnneeDebut, MoisDebut, j);
    return;
  }
  switch (PeriodiciteTVA()) {
    case 0:
      AnneeDebut = Annee;
      MoisDebut = Mois;
      break;
    case 1:
      // A quarter starts two months before its last month: March gives January, while January 2025
      // gives -1, then 11 with the year taken back to 2024.
      MoisDebut = Mois - 2;
      AnneeDebut = Annee;
      if (MoisDebut < 1) {
        MoisDebut += 12;
        --AnneeDebut;
      }
      break;
    default: break;
  }
}

std::vector<TLigneDecompteTVA> LireDecompteTVA(bool Collectee, int32_t AnneeDebut, int32_t MoisDebut, int32_t AnneeFin,
                                               int32_t MoisFin) {
  const bool ca3 = TypeTVADossier() == TTypeTVA::ttvaCA3;
  std::string lignes;
  if (Collectee) LignesCerfaOperations(lignes);
  else LignesCerfaTVADeductible(lignes);
  std::vector<TLigneDecompteTVA> resultat;
  // Year and month are joined into one number so that a period may cross a year end: November 2024
  // to January 2025 is 202411 to 202501. The inner joins leave out return lines that have no
  // SAISIE_HT row.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA",
      Format("SELECT CT_ANNEE, CT_MOIS, LCT_REF, TVA_CODE, SH_MT_CALC, SH_MT_SAISIE, SH_MT_COMPTA, SH_MT_REGUL, "
             "SH_MT_ANTERIEUR, SH_TAUX FROM (CERFA_TVA INNER JOIN LIGNE_CERFA_TVA ON CERFA_TVA.CT_CODE = "
             "LIGNE_CERFA_TVA.CT_CODE) INNER JOIN SAISIE_HT ON LIGNE_CERFA_TVA.LCT_CODE = SAISIE_HT.LCT_CODE WHERE "
             "(CT_ANNEE * 100 + CT_MOIS BETWEEN %d AND %d) AND (CT_ACOMPTE = FALSE) AND (CT_GROUPE = FALSE) AND "
             "(CT_ASSUJETTI < 2) ORDER BY CT_ANNEE, CT_MOIS, LCT_REF, TVA_CODE",
             AnneeDebut * 100 + MoisDebut, AnneeFin * 100 + MoisFin));
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string ref = q->FieldByName("LCT_REF").AsString();
    // The query returns both sides of the VAT; the list chosen above keeps the collected or the
    // deductible lines.
    if (!ReferenceDansListe(ref, lignes)) continue;
    TLigneDecompteTVA l;
    l.Annee = q->FieldByName("CT_ANNEE").AsInteger();
    l.Mois = q->FieldByName("CT_MOIS").AsInteger();
    l.Nature = LibelleLigneCerfa(Collectee ? 1 : 2, ca3 ? ConvertirLigneCA3(ref) : ref);
    l.Code = q->FieldByName("TVA_CODE").AsString();
    l.Compta = MontantPreparation(q->FieldByName("SH_MT_COMPTA"));
    l.Anterieur = MontantPreparation(q->FieldByName("SH_MT_ANTERIEUR"));
    l.Correction = MontantPreparation(q->FieldByName("SH_MT_REGUL"));
    l.Calcule = MontantPreparation(q->FieldByName("SH_MT_CALC"));
    // A typed zero differs from nothing typed, yet both give a zero amount in Saisie, so the flag
    // keeps the difference.
    l.Saisi = !q->FieldByName("SH_MT_SAISIE").IsNull();
    l.Saisie = MontantPreparation(q->FieldByName("SH_MT_SAISIE"));
    l.Regul = ca3 && ReferenceDansListe(ref, "3C;B5");
    l.Taux = MontantPreparation(q->FieldByName("SH_TAUX"));
    // A rate that is null or zero in the row is looked up by the VAT code as of the last day of
    // the line's month, so an old line gets the rate of its time.
    if (l.Taux == Currency())
      LireTauxTVA(l.Code, l.Taux, EncodeDate(l.Annee, l.Mois, KELDateHeure::NbJoursMois(l.Mois, l.Annee)));
    resultat.push_back(std::move(l));
  }
  return resultat;
}

Currency TVADecompteTVA(const TLigneDecompteTVA& Ligne) {
  // The rate is a percentage and the tax is rounded to a whole amount: a base of 1000 at 20 gives
  // 200.
  return Currency::DepuisEntier(KELFormater::Arrondi(Ligne.Declare().EnDouble() * Ligne.Taux.EnDouble() / 100));
}

std::vector<TLigneAcquisitionIC> LireAcquisitionsIntraComTVA(int32_t AnneeDebut, int32_t MoisDebut, int32_t AnneeFin,
                                                             int32_t MoisFin, bool Centralisation) {
  // Centralised, rows add up by month, account and journal under the account's name; otherwise the
  // entry's label and day split them further. Both pieces of SQL go into the SELECT and the GROUP
  // BY, which must stay alike for the query to be valid.
  const std::string libelle = Centralisation ? "COMPTE.CPT_LIB" : "LIGNE_ECRITURE.LE_LIB";
  const std::string jour = Centralisation ? "" : ", LIGNE_ECRITURE.LE_JOUR";
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA",
      Format("SELECT ECRITURE.ECR_MOIS, COMPTE.CPT_CODE, ECRITURE.JNL_CODE, %s AS LIBELLE, ECRITURE.ECR_ANNEE%s, "
             "COMPTE.CPT_CATEG, COMPTE.CPT_COMPTE_REF, SUM(LIGNE_ECRITURE.LE_DEB_PIV - LIGNE_ECRITURE.LE_CRE_PIV) AS SOLDE "
             "FROM ((LIGNE_ECRITURE INNER JOIN ECRITURE ON LIGNE_ECRITURE.ECR_CODE = ECRITURE.ECR_CODE) INNER JOIN COMPTE "
             "ON LIGNE_ECRITURE.CPT_CODE = COMPTE.CPT_CODE) INNER JOIN JOURNAL ON ECRITURE.JNL_CODE = JOURNAL.JNL_CODE "
             "WHERE (COMPTE.CPT_INTRA_COMM = TRUE) AND (COMPTE.CPT_CATEG IN (\"G\", \"C\", \"F\")) AND "
             "((ECRITURE.ECR_ANNEE * 10000 + ECRITURE.ECR_MOIS * 100 + LIGNE_ECRITURE.LE_JOUR) BETWEEN %d AND %d) "
             "GROUP BY ECRITURE.ECR_MOIS, COMPTE.CPT_CODE, ECRITURE.JNL_CODE, %s, ECRITURE.ECR_ANNEE%s, COMPTE.CPT_CATEG, "
             "COMPTE.CPT_COMPTE_REF ORDER BY ECRITURE.ECR_MOIS, COMPTE.CPT_CODE, ECRITURE.JNL_CODE%s",
             libelle, jour, AnneeDebut * 10000 + MoisDebut * 100 + 1,
             AnneeFin * 10000 + MoisFin * 100 + KELDateHeure::NbJoursMois(MoisFin, AnneeFin), libelle, jour, jour));
  std::vector<TLigneAcquisitionIC> resultat;
  std::set<std::string> generaux;
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string compte = q->FieldByName("CPT_CODE").AsString();
    const std::string categorie = q->FieldByName("CPT_CATEG").AsString();
    if (categorie == "G") generaux.insert(compte);
    else if (generaux.count(Trim(q->FieldByName("CPT_COMPTE_REF").AsString())) == 0) continue;
    TLigneAcquisitionIC l;
    l.Compte = compte;
    l.Libelle = q->FieldByName("LIBELLE").AsString();
    l.Journal = q->FieldByName("JNL_CODE").AsString();
    l.Solde = MontantPreparation(q->FieldByName("SOLDE"));
    l.Annee = q->FieldByName("ECR_ANNEE").AsInteger();
    l.Mois = q->FieldByName("ECR_MOIS").AsInteger();
    // The day is a column of the query only in the detailed mode; reading it when centralised
    // would ask for a field that is not there.
    if (!Centralisation) l.Jour = q->FieldByName("LE_JOUR").AsInteger();
    resultat.push_back(std::move(l));
  }
  return resultat;
}

}  // namespace kel
