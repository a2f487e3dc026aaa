// The steps on an entry generator's line list that the direct and the synchronised generators share.
#include "entries/engine/LignesEcriture.h"

#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "entries/engine/ListesLigne.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/log/U_KELException.h"

namespace kel {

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
