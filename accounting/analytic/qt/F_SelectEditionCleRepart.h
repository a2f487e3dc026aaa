// The distribution-key prints' selection window "Sélection": a range of key codes (each bound chosen in the
// keys' record chooser), automatic keys or all, the linked accounts shown or not, and the classification by
// key or by account; "&Aperçu" previews the chosen print, "&Imprimer..." prints it; with no row in the
// selection, "Aucun enregistrement pour ces critères !". The two print forms hold their reports
// (EditionClesRepartition.h). Main thread only.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <memory>
#include <string>

#include "accounting/analytic/EditionClesRepartition.h"
#include "reports/ui/U_FicheBDDEdition.h"

namespace kel {

class TBoutonImprimer;

class TFormEditionCleRepartBase : public TFicheBDDEdition {
  Q_OBJECT
public:
  TFormEditionCleRepartBase(bool ParCompte, QWidget* Parent);
  bool Auto = true;
  std::string CRDeb, CRFin;
  bool TableNonVide(const std::string& Debut, const std::string& Fin, bool Automatiques);
  TRapportClesRepartition& Etat() { return FRapport; }
  TQuickRep& Rapport() { return FRapport.QuickRep(); }

private:
  TRapportClesRepartition FRapport;
};

class TFormEditionCleRepart : public TFormEditionCleRepartBase {
  Q_OBJECT
public:
  explicit TFormEditionCleRepart(QWidget* Parent = nullptr);
};

class TFormEditionCleRepartParCompte : public TFormEditionCleRepartBase {
  Q_OBJECT
public:
  explicit TFormEditionCleRepartParCompte(QWidget* Parent = nullptr);
};

class TFormSelectEditionCleRepart : public QDialog {
  Q_OBJECT
public:
  // The key-by-key print is the caller's (made through its form registry); the by-account one the window's.
  explicit TFormSelectEditionCleRepart(TFormEditionCleRepart& ParCle, QWidget* Parent = nullptr);
  ~TFormSelectEditionCleRepart() override;

  QLineEdit *EditDebut, *EditFin;
  QPushButton *BitBtnDebut, *BitBtnFin;
  QRadioButton *RadioAutomatiques, *RadioToutes, *RadioParCle, *RadioParCompte;
  QCheckBox* CheckBoxComptesLies;
  QPushButton* BitBtnApercu;
  TBoutonImprimer* BoutonImprimer;
  QPushButton* BitBtnFermer;

  TFormEditionCleRepartParCompte& ParCompte() { return *FParCompte; }
  void BitBtnApercuClick();

protected:
  void showEvent(QShowEvent* Evenement) override;

private:
  // The chosen print with the window's selection, null after the message when it has no row.
  TFormEditionCleRepartBase* Preparer();
  void ChoisirCle(QLineEdit* Edit);

  TFormEditionCleRepart& FParCle;
  std::unique_ptr<TFormEditionCleRepartParCompte> FParCompte;
};

}  // namespace kel
