// The three prints of the investment subsidies on the report-edition base (document code "RSUB"): the list of
// subsidies, their characteristics sheet and the follow-up of their take-back into income. The subsidy print
// window sets a form's selection and calls LancerEdition (False: preview; True: the caller prints the
// report). The selections and figures are assets/maintenance/Subventions.h's. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "assets/maintenance/Subventions.h"
#include <array>
#include <functional>

#include "reports/U_MoteurImpression.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/U_FicheBDDEdition.h"

namespace kel {

// What the three forms share: the destination, the report, its header lines and footer, LancerEdition.
class TFormEditionSubventionBase : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormEditionSubventionBase(QWidget* Parent = nullptr);
  ~TFormEditionSubventionBase() override;

  TDestinationImpression DestinationImpression = diPrevu;
  TQuickRep& Rapport() { return FRapport; }

  // Builds the selection; true when it holds a subsidy. diNeant prepares silently (and puts diPrevu back);
  // otherwise an empty selection says "Il n'y a aucune donnée à imprimer pour cette sélection.", and with
  // Imprimer False the report is previewed.
  bool LancerEdition(bool Imprimer);
  // The number of subsidies of the last selection.
  virtual int NombreLignes() const = 0;

protected:
  // Reads the selection.
  virtual void Selectionner() = 0;
  virtual std::string Titre() const = 0;
  // The title the page header shows, the report's own by default.
  virtual std::string TitreEntete() const { return Titre(); }
  // The header lines (dossier, currency, period) and the title; the period's first and last days.
  void Entete(TQRCustomBand& Bande, TDateTime Debut, TDateTime Fin);
  // The report named Nom and its page header "QRBandEntete", Hauteur mm high, opened by the header lines over the
  // period Debut..Fin.
  TQRCustomBand& EnteteRapport(const char* Nom, double Hauteur, TDateTime Debut, TDateTime Fin);
  void PiedDePage();
  TQRLabel& Libelle(TQRCustomBand& Bande, const std::string& Nom, const std::string& Texte, double Gauche, double Haut,
                    double Largeur, TAlignementTexte Alignement = taGauche, uint8_t Style = 0);
  TQRExpr& Expression(TQRCustomBand& Bande, const std::string& Nom, std::function<std::string()> Valeur, double Gauche,
                      double Haut, double Largeur, TAlignementTexte Alignement = taGauche, uint8_t Style = 0);
  // The report walks the rows 0 .. NombreLignes() - 1; Ligne is the one being printed.
  int Ligne() const { return FLigne; }

  TQuickRep FRapport;

private:
  TQRLabel* FTitre = nullptr;
  int FLigne = -1;
};

class TFormEditionListeSubvention : public TFormEditionSubventionBase {
  Q_OBJECT
public:
  explicit TFormEditionListeSubvention(QWidget* Parent = nullptr);
  TSelectionListeSubventions Selection;
  int NombreLignes() const override { return static_cast<int>(FLignes.size()); }
  const std::vector<TSubvention>& Lignes() const { return FLignes; }

protected:
  void Selectionner() override;
  std::string Titre() const override;

private:
  std::vector<TSubvention> FLignes;
  Currency FTotal, FTotalCompte;
  std::string FCompte;
  TQRLabel *FEnteteSubvention = nullptr, *FEnteteCompte = nullptr;
  TQRExpr *FLigneSubvention = nullptr, *FLigneCompte = nullptr;
};

class TFormEditionCaracteristiqueSubvention : public TFormEditionSubventionBase {
  Q_OBJECT
public:
  explicit TFormEditionCaracteristiqueSubvention(QWidget* Parent = nullptr);
  std::string CodeDeb, CodeFin;
  bool Commentaire = true;
  int NombreLignes() const override { return static_cast<int>(FLignes.size()); }

protected:
  void Selectionner() override;
  std::string Titre() const override { return "Caractéristiques des subventions"; }

private:
  std::vector<TSubvention> FLignes;
};

class TFormEditionSuiviSubvention : public TFormEditionSubventionBase {
  Q_OBJECT
public:
  explicit TFormEditionSuiviSubvention(QWidget* Parent = nullptr);
  TSelectionSuiviSubventions Selection;
  int NombreLignes() const override { return static_cast<int>(FLignes.size()); }
  const std::vector<TLigneSuiviSubvention>& Lignes() const { return FLignes; }

protected:
  void Selectionner() override;
  std::string Titre() const override { return "Suivi des subventions"; }

private:
  // Montant, Antérieurs, Reprise, Cumul, Reste.
  using TCinq = std::array<Currency, 5>;
  std::vector<TLigneSuiviSubvention> FLignes;
  TCinq FSousTotal{}, FTotalCompte{}, FTotal{};
  std::string FCompte, FImmo;
};

}  // namespace kel
