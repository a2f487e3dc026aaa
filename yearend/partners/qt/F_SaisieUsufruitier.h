// The usufructuaries of one partner, the bare owner: their list (TFormGestionUsufruitier, "Usufruitier(s) de
// l'associé ...", reached from the partner card's shares) and their card (TFormSaisieUsufritier), which keeps them
// in memory and writes one at a time: an own usufructuary with its whole identity, a partner or another bare owner's
// usufructuary by its link only (their identity read-only here). The rules are yearend/partners/Usufruitiers.h's.
// Qt 6 Widgets, main thread, dossier open.
#pragma once

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/qt/ControlesDonnees.h"
#include "ui/qt/TFicheBDD.h"
#include "yearend/partners/Usufruitiers.h"

namespace kel {

class TApercu2072;

class TFormSaisieUsufritier : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormSaisieUsufritier(QWidget* Parent = nullptr);
  ~TFormSaisieUsufritier() override;

  int32_t Associe = 0;    // ASS_CODE of the bare owner
  double NbPartAss = 0;   // its shares, the ceiling of its usufructs
  int32_t Usufruitier = 0;  // USU_CODE shown first; the one shown at closing (0 for one not stored)
  std::string Titre;
  int AfficherFeuille();

  enum TPays { pNaissance, pDebut, pFin };
  QTabWidget* Onglets;
  QWidget *PageSignaletique, *PageSuite;
  QCheckBox *CheckBoxMorale, *CheckBoxParticulier, *CheckBoxHolding, *CheckBoxPfu, *CheckBoxPfuIcc, *CheckBoxExoCsg;
  QLabel *LabelNom, *LabelTitre;
  QLineEdit *EditTitre, *EditNom, *EditPrenom, *EditSiret, *EditNomJF, *EditDateNaissance, *EditDepartement, *EditCommuneCode,
      *EditCommune, *EditSpi;
  QLineEdit *EditNumeroDebut, *EditVoieDebut, *EditComplementDebut, *EditCodePostalDebut, *EditVilleDebut, *EditInsee;
  QLineEdit *EditNumeroFin, *EditVoieFin, *EditComplementFin, *EditCodePostalFin, *EditVilleFin;
  QLineEdit *EditNbPart, *EditDateEntree, *EditDateSortie, *EditCompte, *EditCompteCourant, *EditTaux, *EditTauxAutre;
  std::array<QLabel*, 3> LabelsPays{};
  std::array<QPushButton*, 3> BoutonsPays{}, BoutonsAucun{};
  std::array<QRadioButton*, 3> RetenueDividende{}, RetenueAutre{}, StatutSsi{}, Resultat{};
  QLabel* LabelResultat = nullptr;
  QPushButton *BtnTitre, *BtnPremier, *BtnPrecedent, *BtnSuivant, *BtnDernier;
  // The accounts' choosers (dividends: roots 451, 4551, 457; current account: 455, 451) and the conventional rates'.
  QPushButton *BtnCompte, *BtnCompteCourant, *BtnTauxAutre;
  QPushButton *BitBtnAjouter, *BitBtnChercher, *BitBtnSupprimer, *BitBtnFermer;
  QAction *ActionAjoutSelection, *ActionAjout;
  // The "SCI" box's previews of the usufructuary's 2072 pages: the form year less one, and the form year.
  QPushButton *BtnCerfaPrecedent, *BtnCerfaCourant;
  // The occurrence of the shown usufructuary in the partner annex (-1 when none), its pages and their preview.
  int32_t NumUsufruitier() const { return FNumUsufruitier; }
  void Previsualiser2072(bool Precedent);
  TApercu2072& Apercu2072() { return *FApercu2072; }

  // The shown usufructuary as typed.
  TUsufruitier Saisie() const;
  bool Modifie() const;
  // The checks, then the write; false when one refused it (every failing message shown).
  bool EnregistrerUsufruitierCourant();
  void Deplacer(TDBNavigator::TBouton Bouton);
  void Ajouter();
  void AjouterParSelection();
  void Chercher();
  void Supprimer();
  // The chart's accounts of the edit's roots offered; the chosen one into the edit (stored with the usufructuary).
  void ChoisirCompte(bool Courant);
  // The conventional rates offered (0.5, 5, 10, 12, 12.5, 15 and 20 %).
  void ChoisirTauxConventionnel();
  bool QuitterCompte(bool Courant);
  void Afficher(size_t Index);
  void DisposerFiche();
  const std::vector<TUsufruitier>& Liste() const { return FListe; }

protected:
  void showEvent(QShowEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;

private:
  void Construire();
  bool ConfirmerFermeture();
  QWidget* ControleDuChamp(const std::string& Champ) const;

  struct TLien {
    QWidget* Controle;
    const char* Champ;
    char Genre;  // 'T' text, 'E' whole number shown empty when 0, 'R' rate, 'D' date, 'B' box
  };
  std::vector<TLien> FLiens;
  std::vector<TUsufruitier> FListe;
  size_t FCourant = 0;
  TUsufruitier FInstantane;
  bool FAffichage = false;
  int32_t FNumUsufruitier = -1;
  std::unique_ptr<TApercu2072> FApercu2072;
};

class TFormGestionUsufruitier : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormGestionUsufruitier(QWidget* Parent = nullptr);

  int32_t Associe = 0;
  double NbPartAss = 0;
  int AfficherFeuille();

  // Columns: the code (hidden), "Nom \ Raison Sociale", "Siret", "Nb parts".
  QTableWidget* Grille;
  QLabel* LabelAucun;
  QPushButton *BitBtnUsufruitiers, *BitBtnFermer;
  void Recharger();
  void OuvrirUsufruitiers();

protected:
  void showEvent(QShowEvent* Event) override;

private:
  int32_t FDernier = 0;
};

}  // namespace kel
