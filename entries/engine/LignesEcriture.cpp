// The steps on an entry generator's line list that the direct and the synchronised generators share.
#include "entries/engine/LignesEcriture.h"

#include "data/memtable/MemTable.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "entries/engine/ListesLigne.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/log/U_KELException.h"

namespace kel {

void TLignesEcriture::EcrireDate(TField& Champ, TDateTime Valeur) {
  if (Valeur == 0)
    Champ.Clear();
  else
    Champ.SetAsDateTime(Valeur);
}

TLignesEcriture::TPivotLigne TLignesEcriture::PivotLigne(const TEcriture& Ecriture, const TLigneEcriture& Ligne,
                                                         TDateTime DateLigne) {
  TPivotLigne pivot{Ligne.LE_DEB_ORG, Ligne.LE_CRE_ORG, 1.0};
  const char monnaie = MonnaieDossier();
  if (Ecriture.ECR_MON != monnaie) {
    pivot.Debit = ConvertirDevise(monnaie, Ecriture.ECR_MON, Ligne.LE_TAUX, Ligne.LE_DEB_ORG, DateLigne);
    pivot.Credit = ConvertirDevise(monnaie, Ecriture.ECR_MON, Ligne.LE_TAUX, Ligne.LE_CRE_ORG, DateLigne);
    pivot.Taux = Ligne.LE_TAUX;
  }
  return pivot;
}

void TLignesEcriture::RemplirRangLigne(TMemTable& Table, const TLigneEcriture& Ligne, int32_t EcrCode,
                                       const TPivotLigne& Pivot, bool InfosEIC) {
  Table.FieldByName("LE_JOUR").SetAsInteger(Ligne.LE_JOUR);
  Table.FieldByName("LE_PIECE").SetAsString(Ligne.LE_PIECE);
  Table.FieldByName("LE_FACTURE").SetAsString(Ligne.LE_FACTURE);
  Table.FieldByName("LE_LIB").SetAsString(Ligne.LE_LIB);
  Table.FieldByName("LE_LET").SetAsString(Ligne.LE_LET);
  Table.FieldByName("LE_LETP1").SetAsBoolean(Ligne.LE_LETP1);
  Table.FieldByName("LE_LET_PARTIEL").SetAsBoolean(Ligne.LE_LET_PARTIEL);
  EcrireDate(Table.FieldByName("LE_RAPP"), Ligne.LE_RAPP);
  EcrireDate(Table.FieldByName("LE_ANC"), Ligne.LE_ANC);
  if (InfosEIC) {
    if (TField* eic = Table.FindField("LE_INFOS_EIC")) eic->SetAsString(Ligne.LE_INFOS_EIC);
  }
  Table.FieldByName("CPT_CODE").SetAsString(Ligne.CPT_CODE);
  Table.FieldByName("LE_VAL_ECR").SetAsInteger(Ligne.LE_VAL_ECR);
  Table.FieldByName("LE_BQE_DOSSIER").SetAsInteger(Ligne.LE_BQE_DOSSIER);
  Table.FieldByName("LE_BQE_TIERS").SetAsInteger(Ligne.LE_BQE_TIERS);
  Table.FieldByName("LE_REGL").SetAsString(Ligne.LE_REGL == '\0' ? std::string() : std::string(1, Ligne.LE_REGL));
  Table.FieldByName("LE_FOLIO").SetAsInteger(Ligne.LE_FOLIO);
  Table.FieldByName("LE_ORDRE").SetAsInteger(Ligne.LE_ORDRE);
  Table.FieldByName("TVA_CODE").SetAsString(Ligne.TVA_CODE);
  Table.FieldByName("LE_QTE").SetAsCurrency(Ligne.LE_QTE);
  Table.FieldByName("LE_QTE2").SetAsCurrency(Ligne.LE_QTE2);
  Table.FieldByName("LE_CHAMP_LIBRE1").SetAsString(Ligne.LE_CHAMP_LIBRE1);
  Table.FieldByName("LE_CHAMP_LIBRE2").SetAsString(Ligne.LE_CHAMP_LIBRE2);
  Table.FieldByName("UN_CODE").SetAsString(Ligne.UN_CODE);
  Table.FieldByName("UN_CODE2").SetAsString(Ligne.UN_CODE2);
  Table.FieldByName("LE_CPT_TRF").SetAsString(Ligne.LE_CPT_TRF);
  Table.FieldByName("LE_DEB_ORG").SetAsCurrency(Ligne.LE_DEB_ORG);
  Table.FieldByName("LE_CRE_ORG").SetAsCurrency(Ligne.LE_CRE_ORG);
  Table.FieldByName("LE_TAUX").SetAsFloat(Pivot.Taux);
  if (Table.FieldByName("LE_NOTE").AsString() != Ligne.LE_NOTE) Table.FieldByName("LE_NOTE").SetAsString(Ligne.LE_NOTE);
  EcrireDate(Table.FieldByName("LE_DATE_TVA"), Ligne.LE_DATE_TVA);
  Table.FieldByName("LE_DEB_PIV").SetAsCurrency(Pivot.Debit);
  Table.FieldByName("LE_CRE_PIV").SetAsCurrency(Pivot.Credit);
  Table.FieldByName("LE_CONV").SetAsBoolean(false);
  Table.FieldByName("LE_GED").SetAsString(Ligne.LE_GED);
  EcrireDate(Table.FieldByName("LE_DATE_LET"), Ligne.LE_DATE_LET);
  Table.FieldByName("ECR_CODE").SetAsInteger(EcrCode);
}

const TLigneEcriture& TLignesEcriture::Ligne(const std::vector<TLigneEcriture>& Lignes, int32_t Index) {
  if (Index < 0 || Index >= static_cast<int32_t>(Lignes.size()))
    throw ERangeError(Format("Index de ligne hors limites (%d)", Index));
  return Lignes[static_cast<size_t>(Index)];
}

TLigneEcriture& TLignesEcriture::Ligne(std::vector<TLigneEcriture>& Lignes, int32_t Index) {
  return const_cast<TLigneEcriture&>(Ligne(static_cast<const std::vector<TLigneEcriture>&>(Lignes), Index));
}

void TLignesEcriture::Remplacer(std::vector<TLigneEcriture>& Lignes, int32_t Index, const TLigneEcriture& Ligne) {
  TLignesEcriture::Ligne(Lignes, Index) = Ligne;
}

void TLignesEcriture::SupprimerEcheances(std::vector<TLigneEcriture>& Lignes, int32_t NumLgn) {
  TLigneEcriture& ligne = Ligne(Lignes, NumLgn);
  if (!ligne.ListeEcheances) return;
  ligne.ListeEcheances->ToutSupprimer();
  ligne.ListeEcheances.reset();
}

void TLignesEcriture::ApprouverEcheance(IListeEcheances& Echeances, int32_t NumEcheance, TDateTime DateBAP,
                                        const std::string& Validateur, bool BapAutomatique, bool SurCodeEcheance) {
  TEcheance echeance = Echeances.LEcheances(NumEcheance);
  if (!echeance.BAPs) {
    echeance.BAPs = CreerListeBAPs();
    Echeances.EEcheances(NumEcheance, echeance);
  }
  echeance.BAPs->Ajouter(Validateur, DateBAP, SurCodeEcheance ? echeance.ECH_CODE : 0, 0, BapAutomatique);
}

void TLignesEcriture::AjouterBAPEcheance(std::vector<TLigneEcriture>& Lignes, int32_t NumLgn, int32_t NumEcheance,
                                         TDateTime DateBAP, const std::string& Validateur, bool BapAutomatique,
                                         bool SurCodeEcheance) {
  TLigneEcriture& ligne = Ligne(Lignes, NumLgn);
  if (!ligne.ListeEcheances) throw ERangeError(Format("Index de liste hors limites (%d)", NumEcheance));
  ApprouverEcheance(*ligne.ListeEcheances, NumEcheance, DateBAP, Validateur, BapAutomatique, SurCodeEcheance);
}

void TLignesEcriture::AjouterBAPLigne(std::vector<TLigneEcriture>& Lignes, int32_t NumLgn, TDateTime DateBAP,
                                      const std::string& Validateur, bool BapAutomatique) {
  TLigneEcriture ligne = Ligne(Lignes, NumLgn);
  if (!ligne.BAPs) ligne.BAPs = CreerListeBAPs();
  ligne.BAPs->Ajouter(Validateur, DateBAP, 0, ligne.LE_CODE, BapAutomatique);
  Remplacer(Lignes, NumLgn, ligne);
}

void TLignesEcriture::AjouterAnalytique(TLigneEcriture& Ligne, const TEcriture& Ecriture, TDateTime DateLigne,
                                        const std::string& AnaN1, const std::string& AnaN2, const std::string& AnaN3,
                                        Currency AnaDebOrg, Currency AnaCreOrg, bool ModeRapide, Currency AnaQte,
                                        Currency AnaQte2) {
  Currency debPiv = AnaDebOrg;
  Currency crePiv = AnaCreOrg;
  const char monnaie = MonnaieDossier();
  if (Ecriture.ECR_MON != monnaie) {
    debPiv = AnaDebOrg == Currency() ? Currency()
                                     : ConvertirDevise(monnaie, Ecriture.ECR_MON, Ligne.LE_TAUX, AnaDebOrg, DateLigne);
    crePiv = AnaCreOrg == Currency() ? Currency()
                                     : ConvertirDevise(monnaie, Ecriture.ECR_MON, Ligne.LE_TAUX, AnaCreOrg, DateLigne);
  }
  Ligne.ListeAnalytique->Ajouter(AnaN1, AnaN2, AnaN3, KELFormater::ArrondiMonnetaire(AnaDebOrg),
                                 KELFormater::ArrondiMonnetaire(AnaCreOrg), KELFormater::ArrondiMonnetaire(debPiv),
                                 KELFormater::ArrondiMonnetaire(crePiv), ModeRapide, AnaQte, AnaQte2);
}

}  // namespace kel
