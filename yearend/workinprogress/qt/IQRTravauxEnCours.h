// The work-in-progress method prints as registered prints made by class name for the batch and annual-file
// prints: TIQRORI_TEC_Globale, TIQRORI_TEC_DetReelle and TIQRORI_TEC_DetSimplifiee on their common base
// TIQRORI_TEC, without message or preview; an empty report without line. EnregistrerEditionsTravauxEnCours
// registers the three at start-up. Main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "reports/U_ImpressionVRE.h"
#include "reports/U_MoteurImpression.h"
#include "yearend/workinprogress/TravauxEnCours.h"

namespace kel {

class TIQRORI_TEC : public TIntegrationQR {
public:
  TIQRORI_TEC(std::string Modalite, std::string Methode, std::string Titre, TAffichageTEC Affichage);
  void Preparer() override;
  void Executer() override;
  void Liberer() override;
  int NbPagesEdition() const override { return static_cast<int>(FPages.size()); }
  std::shared_ptr<const IPageEnregistree> PageEdition(int Numero) const override;
  TOrientationImpression OrientationEdition() const override { return poPortrait; }
  std::string TitreEdition() const override { return "Travaux en cours (" + FTitre + ")"; }
  const TEditionTableau& Edition() const { return FEdition; }

private:
  std::string FModalite, FMethode, FTitre;
  TAffichageTEC FAffichage;
  TEditionTableau FEdition;
  bool FLignes = false;
  std::vector<std::shared_ptr<const IPageEnregistree>> FPages;
};

class TIQRORI_TEC_Globale : public TIQRORI_TEC {
public:
  TIQRORI_TEC_Globale() : TIQRORI_TEC("G", "", "Saisie en méthode globale", tGlobale) {}
  std::string ClassName() const override { return "TIQRORI_TEC_Globale"; }
};
class TIQRORI_TEC_DetReelle : public TIQRORI_TEC {
public:
  TIQRORI_TEC_DetReelle() : TIQRORI_TEC("D", "R", "Saisie en méthode détaillée réelle", tDetReelle) {}
  std::string ClassName() const override { return "TIQRORI_TEC_DetReelle"; }
};
class TIQRORI_TEC_DetSimplifiee : public TIQRORI_TEC {
public:
  TIQRORI_TEC_DetSimplifiee() : TIQRORI_TEC("D", "S", "Saisie en méthode détaillée simplifiée", tDetSimpl) {}
  std::string ClassName() const override { return "TIQRORI_TEC_DetSimplifiee"; }
};

void EnregistrerEditionsTravauxEnCours();

}  // namespace kel
