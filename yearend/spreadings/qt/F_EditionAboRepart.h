// The two prints of the subscriptions and spreadings and their selection window: the list of the records, simple
// or detailed with their due dates; the follow-up of the entries generated for the due dates. Each fills its
// working table of DB_TEMP (yearend/spreadings/AboRepartEditions.h) and prints its rows on the report-edition
// base, previewed on screen. The recap creates one instance of each; the entry form prints the follow-up of its
// record directly. Main thread only.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <functional>
#include <string>
#include <vector>

#include "reports/U_QuickRep.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "yearend/spreadings/AboRepartEditions.h"

namespace kel {

// A row of TMP_TABLE_ABO_REPART: the record, and in the detailed list one of its due dates with its entry's date
// and collaborator.
struct TLigneListeAboRepart {
  std::string ArCode, ArLib, ArTiers, ArJnl, ArJour, ArLibEcr, ArCommentaire, ColGen;
  Currency ArMontant, ArdMontant;
  int32_t ArType = 0, ArPeriodicite = 0, DaaId = -1, EcrCode = 0;
  TDateTime ArDeb = 0, ArFin = 0, ArdDate = 0, DateGen = 0;
  bool ArPerLib = false;
};
// A row of TMP_TABLE_ABO_SUIVIECR: one line of the entry of a due date.
struct TLigneSuiviEcrAbo {
  std::string ArCode, ArLib, LeLib, CptCode, CptLib;
  Currency LeDebPiv, LeCrePiv;
  TDateTime Date = 0;
};

// What the two prints share: the parameters, the header and footer lines, the preview.
class TFormEditionAboRepartBase : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormEditionAboRepartBase(QWidget* Parent = nullptr);
  ~TFormEditionAboRepartBase() override;

  TParamEditionAbo Parametres;
  TQuickRep& Rapport() { return FRapport; }
  // The preview, modal; its work table goes when it closes.
  int Previsualiser() {
    const int r = PrevisualiserModal();
    TEditionAboRepart::DetruireTables();
    return r;
  }

protected:
  TQRLabel& Libelle(TQRCustomBand& Bande, const std::string& Nom, const std::string& Texte, double Gauche, double Haut,
                    double Largeur, TAlignementTexte Alignement = taGauche, uint8_t Style = 0);
  TQRExpr& Expression(TQRCustomBand& Bande, const std::string& Nom, std::function<std::string()> Valeur, double Gauche,
                      double Haut, double Largeur, TAlignementTexte Alignement = taGauche, uint8_t Style = 0);
  // The firm, the date, the time and the page across a page Largeur mm wide.
  void PiedDePage(double Largeur);
  virtual int NombreLignes() const = 0;
  int Ligne() const { return FLigne; }
  // The work tables go with the window's closing.
  void hideEvent(QHideEvent* Event) override;
  TQuickRep FRapport;

private:
  int FLigne = -1;
};

class TFormEditionListeAboRepart : public TFormEditionAboRepartBase {
  Q_OBJECT
public:
  explicit TFormEditionListeAboRepart(QWidget* Parent = nullptr);
  // Fills the working table from the parameters (FTypeEdition 0 simple, 1 detailed) and reads its rows back;
  // true when there is one.
  bool LancerImpression();
  const std::vector<TLigneListeAboRepart>& Lignes() const { return FLignes; }

protected:
  int NombreLignes() const override { return static_cast<int>(FLignes.size()); }

private:
  std::vector<TLigneListeAboRepart> FLignes;
  TQRLabel* FTitre = nullptr;
  TQRCustomBand* FEntete = nullptr;
};

class TFormEditionAboSuiviEcr : public TFormEditionAboRepartBase {
  Q_OBJECT
public:
  explicit TFormEditionAboSuiviEcr(QWidget* Parent = nullptr);
  // Fills the working table from the parameters (FTypeEdition the AR_TYPE kept) and reads its rows back; true
  // when there is one.
  bool LancerEdition();
  const std::vector<TLigneSuiviEcrAbo>& Lignes() const { return FLignes; }

protected:
  int NombreLignes() const override { return static_cast<int>(FLignes.size()); }

private:
  std::vector<TLigneSuiviEcrAbo> FLignes;
  TQRLabel* FTitre = nullptr;
};

// "Liste des abonnements et répartitions" (FEcriture false) or "Suivi des écritures" (true).
class TFormSelEditionAboRepart : public TFicheBDD {
  Q_OBJECT
public:
  TFormSelEditionAboRepart(TFormEditionListeAboRepart& Liste, TFormEditionAboSuiviEcr& Suivi, QWidget* Parent = nullptr);
  bool FEcriture = false;

  void AfficherFeuille();
  void Preparer();
  // The checks of "&Aperçu...", each a warning with the focus on the field.
  bool VerificationSaisie();
  // "&Aperçu...": the chosen print run and previewed, or "Il n'y a aucune donnée à imprimer !".
  void Apercu();

  QLineEdit *EditCodeDeb, *EditCodeFin, *MaskEditDateDeb, *MaskEditDateFin;
  QToolButton *BitBtnCodeDeb, *BitBtnCodeFin;
  QComboBox* ComboBoxPeriodicite;
  QRadioButton *RadioType0, *RadioType1;
  QPushButton *BitBtnApercu, *BitBtnFermer;
  // The record chooser of the "..." buttons (tests stand in for it): the code chosen goes into the edit; false
  // when cancelled.
  std::function<bool(QLineEdit& Edit)> ChoisirCode;

private:
  TFormEditionListeAboRepart& FListe;
  TFormEditionAboSuiviEcr& FSuivi;
};

}  // namespace kel
