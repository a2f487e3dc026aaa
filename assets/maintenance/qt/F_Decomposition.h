// "Décomposition de l'immobilisation" / "Changement de méthode pour l'immobilisation" on Qt 6 Widgets: the
// new component (number, designation, account, value, VAT) or the asset itself, the operation's date and
// method, and an economic and a fiscal tab (mode, duration, start date, coefficient, rate, base, accumulated
// depreciation and impairment, net book value) whose rate and accumulated amounts are recomputed as they
// change. The checks and writes are assets/maintenance/Decomposition.h's. Main thread only.
#pragma once

#include <QGroupBox>
#include <QLabel>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>

#include <string>

#include "assets/maintenance/Decomposition.h"
#include "ui/qt/EditMonnaie.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormDecomposition : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormDecomposition(QWidget* Parent = nullptr);

  // The opening checks, then the window modally; true when it was closed with OK.
  bool AfficherFeuille(const std::string& NumImmo, TDecompMethode TypeAffichage);
  // Fills the window without the checks and without showing it.
  void Preparer(const std::string& NumImmo, TDecompMethode TypeAffichage);

  // One tab's widgets.
  struct TOnglet {
    QWidget* Page = nullptr;
    QComboBox* Mode = nullptr;
    QLineEdit *Annees = nullptr, *Mois = nullptr, *DateDebut = nullptr, *Coeff = nullptr, *Taux = nullptr;
    QLineEdit *Base = nullptr, *Ampra = nullptr, *Deprec = nullptr, *VNC = nullptr;
    // The rate page, or the units page for a units-of-production mode.
    QStackedWidget* Pages = nullptr;
    QWidget *PageTaux = nullptr, *PageUO = nullptr;
    QPushButton* BoutonTx = nullptr;  // "Tx": the rate computed again
    QComboBox* TypeUO = nullptr;
    QLineEdit *TotalUO = nullptr, *AnnuelUO = nullptr, *PratUO = nullptr;
    // F12 in the units already used: a formula over the field.
    TEditMonnaieCalc* CalcPratUO = nullptr;
  };
  QLineEdit *EditNumero, *EditDesignation, *EditCompte, *EditValeur, *EditTva, *EditDateOperation;
  // The captions that name the operation: the date's, the box of the asset's figures, the box of its methods.
  QLabel* LabelDateOperation;
  QGroupBox *GroupBoxInformations, *GroupBoxMethodes;
  QPushButton* BitBtnCompte;
  QRadioButton *RadioProspective, *RadioRetrospective;
  QCheckBox* CheckBoxFiscal;
  QTabWidget* PageControl;
  TOnglet Eco, Fis;
  QPushButton *BitBtnDupliquer, *BitBtnOK, *BitBtnAnnuler;

  // Leaving the component value: checked, the base and its shares taken over, the VAT in proportion.
  void QuitterValeur();
  // Leaving the number of a new component: refused when empty or already an asset's, back to the number.
  void QuitterNumero();
  // The rate and the accumulated amounts of a tab recomputed.
  void CalculerTx(TOnglet& Onglet);
  void CalculerAmortissementsOnglet(TOnglet& Onglet);
  // The net book value of a tab from its base, depreciation and impairment as they read.
  void CalculerVNC(TOnglet& Onglet);
  // "&Dupliquer": the economic tab copied to the fiscal one.
  void Dupliquer();
  // OK: true when written (the window then closes).
  bool Valider();
  TSaisieDecomposition Saisie() const;

protected:
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  void Remplir(TOnglet& Onglet, const TMethodeImmo& Methode);
  TMethodeImmo Methode(const TOnglet& Onglet) const;
  TOnglet CreerOnglet(const char* Nom, bool Fiscal);
  void AfficherPageMode(TOnglet& Onglet);

  std::string FCodeImmo;
  TDecompMethode FAffichage = dmDecomp;
  TSaisieDecomposition FInitiale;
  Currency FValeurOrigine;
  bool FCalculerTx = false;
  bool FErreurDecomposition = false;
};

}  // namespace kel
