// "Multi hors-taxe pour la saisie comptable" on Qt 6 Widgets: the alternative excluding-VAT accounts of one
// account with their frequencies in percent, the mode (by frequency or in the user's order), the order moved
// up and down, accounts of classes 6 and 7 added, one removed or the whole list reset (mirrored in the web
// copy while it is connected). Its rules are accounting/AutreCompteHT.h's. Main thread only.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <memory>
#include <string>

#include "ui/qt/TFicheBDD.h"

namespace kel {

class TKELQuery;

class TFormAutreCompteHT : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormAutreCompteHT(QWidget* Parent = nullptr);
  ~TFormAutreCompteHT() override;

  // Shows the list of Compte modally; CompteHT is the account's reference excluding-VAT account, Auto its
  // present mode, AppelDepuisKELFact set from the invoice-style entry screen.
  int AfficherFeuille(const std::string& Compte, const std::string& Libelle, bool AppelDepuisKELFact,
                      const std::string& CompteHT, bool Auto);
  // What AfficherFeuille does before showing the window: the reference account put in the list, the mode,
  // the orders renumbered, the list read.
  void Preparer(const std::string& Compte, const std::string& Libelle, bool AppelDepuisKELFact, const std::string& CompteHT,
                bool Auto);
  // Read once the window is closed: the first mode (by frequency) is chosen.
  bool CptHtAuto() const { return RadioAuto->isChecked(); }
  const std::string& CptCodeRef() const { return FCptCodeRef; }
  int SommeFrequence() const { return FSommeFrequence; }

  QLabel* LabelCompte;
  QLabel* LabelLibelle;
  QRadioButton* RadioAuto;
  QRadioButton* RadioManuel;
  QTableWidget* Grille;
  QPushButton* BtnMonter;
  QPushButton* BtnDescendre;
  QPushButton* BtnAjouter;
  QPushButton* BtnSupprimer;
  QPushButton* BtnReinitialiser;
  QPushButton* BitBtnFermer;
  QLabel* MarqueInformation;

  void Rafraichir();
  void ChangerMode();
  void Deplacer(bool VersLeHaut);
  void Ajouter();
  void Supprimer();
  void Reinitialiser();

protected:
  void showEvent(QShowEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  void MettreAJourBoutons();
  std::string CompteHTCourant() const;

  std::string FCompte;
  std::string FCptCodeRef;
  int FSommeFrequence = 0;
};

}  // namespace kel
