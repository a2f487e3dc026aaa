// "Gestion des associés" (TFormGestionAssocie): the partner card over the dossier's ASSOCIE, one partner at a time
// in name order. "Signalétique": person type, title or legal form, name, first name, birth name, tax number or
// SIRET, the addresses at the opening and at the closing of the exercise, birth, contacts, shares and the
// individual entrepreneur; "Suite": the dividend and current accounts with the current account's average balances,
// the withholdings, the flat-rate levy, the self-employed status, the "non associé" status, the tax-package report
// and the property-company options; "Comptable-Gérant-Administrateur" (legal persons of an "SCI" dossier). The rules
// are yearend/partners/GestionAssocie.h's. Synchronisation mode (partners kept by the client-file product): the
// identity is read-only until the unlock key. Qt 6 Widgets, main thread, dossier open.
#pragma once

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/U_KELTable.h"
#include "ui/qt/ControlesDonnees.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormPrev;
class TGenerationES;
class TApercu2072;
class TModificationFDP;
class TPrevisualisation;

// The years of the building-tax returns naming the partner (TVVI_CERFA's "...CODE_ASSO" cells holding its code),
// each once, joined by ";".
std::string AnneesDeclarationTVVI(int32_t Associe);

class TFormGestionAssocie : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormGestionAssocie(QWidget* Parent = nullptr);
  ~TFormGestionAssocie() override;

  // ASS_CODE shown at opening (0: the first in name order); the one shown when the card closed.
  int32_t Associe = 0;
  // The building-tax mode, set by the building-tax declaration before the opening and cleared when the card
  // closes: the identity, address and shares the declaration needs, its own panel, the identity checks only.
  bool AppelTVVI = false;
  // A partner was stored; the caller passes its own flag in and reads it back.
  bool AssModifie = false;
  int AfficherFeuille();
  TKELTable& TableAssocie() { return *FTable; }
  bool Synchronisation() const { return FSynchronisation; }

  // The six countries a button chooses: birth, opening and closing addresses, accountant, manager, administrator.
  enum TPays { pNaissance, pOuverture, pCloture, pComptable, pGerant, pAdministrateur };

  QTabWidget* Onglets;
  QWidget *PageSignaletique, *PageSuite, *PageComptable;
  QCheckBox *CheckBoxMorale, *CheckBoxIndividuel, *CheckBoxNonAssocie, *CheckBoxReport, *CheckBoxGerant;
  QCheckBox *CheckBoxParticulier, *CheckBoxHolding, *CheckBoxPfu, *CheckBoxPfuIcc, *CheckBoxExoCsg;
  QLabel *LabelNom, *LabelTitre, *LabelInsee, *LabelQualite, *LabelSynchronisation, *LabelNuePropriete;
  // The heading of the "Suite" and "Comptable-Gérant-Administrateur" pages: title, name and first name.
  QLabel *LabelEnteteSuite, *LabelEnteteComptable;
  QLineEdit *EditTitre, *EditNom, *EditPrenom, *EditNomJF, *EditSpi, *EditSiret, *EditIndivSiret;
  QLineEdit *EditNumero, *EditVoie, *EditComplement, *EditCodePostal, *EditBureau, *EditInsee;
  QLineEdit *EditNumeroFin, *EditVoieFin, *EditComplementFin, *EditCodePostalFin, *EditBureauFin;
  QLineEdit *EditDateNaissance, *EditDepartement, *EditCommuneCode, *EditCommune;
  QLineEdit *EditTel, *EditFax, *EditMail, *EditProfession, *EditNbPart;
  QLineEdit *EditCompte, *EditCompteCourant, *EditSoldeN, *EditSoldeN1, *EditTaux, *EditTauxAutre;
  QLineEdit *EditDateEntree, *EditDateSortie;
  // Building-tax mode: the corporate name's complement, the locality, the mobile phone, the years of the
  // declarations naming the partner, and "Ne pas inclure dans la déclaration".
  QLineEdit *EditCpltRs, *EditLieuHam, *EditTelPort, *EditAnneesTVVI;
  QCheckBox* CheckBoxIncTVVI;
  // Accountant, manager, administrator: name, address, postal code, town.
  std::array<std::array<QLineEdit*, 4>, 3> EditsPro{};
  std::array<QLabel*, 6> LabelsPays{};
  std::array<QPushButton*, 6> BoutonsPays{}, BoutonsAucun{};
  std::array<QRadioButton*, 3> RetenueDividende{}, RetenueAutre{}, StatutSsi{}, Resultat{};
  QPushButton *BtnTitre, *BtnCompte, *BtnCompteCourant, *BtnTauxAutre, *BtnDepartement, *BtnCommune, *BtnUsufruit;
  // The "SCI" box's previews of the partner's 2072 pages: the form year less one, and the form year.
  QPushButton *BtnCerfaPrecedent, *BtnCerfaCourant;
  QPushButton *BtnPremier, *BtnPrecedent, *BtnSuivant, *BtnDernier;
  QPushButton *BitBtnAjouter, *BitBtnChercher, *BitBtnSupprimer, *BitBtnFermer;

  // The current partner checked and stored when it changed; false when a check refused it (message, tab, focus).
  bool ValiderAssocie();
  void Deplacer(TDBNavigator::TBouton Bouton);
  void AjouterAssocie();
  void ChercherAssocie();
  void SupprimerAssocieCourant();
  void ChoisirPays(TPays Pays);
  void ChoisirTitre();
  // A chooser over a code list of the booklet base: the chosen code into the edit; false on Cancel.
  bool ChoisirCode(const char* Table, QLineEdit* Edit);
  // A dividend or current account left: refused (message, focus back) or completed with zeros and stored.
  bool QuitterCompte(bool Courant);
  // A checked text edit left: a character the tax filings refuse is told and the focus goes back to it.
  bool QuitterSaisieControlee(QLineEdit* Edit);
  // The shares left: the layout refreshed, the partner stored when they were typed.
  void QuitterParts();
  void ChangerTypePersonne();
  // The partner's usufructuaries (its shares stored first), then its shares in bare ownership read again.
  void Usufruit();
  // The partner's 2072 pages previewed for the form year (less one when Precedent): its occurrence among the 2072
  // values first ("Associé non trouvé ! …" when none), the question, then the pages with their groupings computed;
  // after the current year's, the professional addresses recovered.
  void Previsualiser2072(bool Precedent);
  TPrevisualisation& Previsualisation2072();
  // The page-modification window of that preview: a button runs its action for the previewed year, a refresh
  // writes the modified fields back and hands the page's dynamic calculations to the groupings' calculator.
  TModificationFDP& ModificationFDP2072();
  TGenerationES& GenerationES2072();
  void ChangerRetenueAutre(int Choix);
  // The conventional rates offered (0.5, 5, 10, 12, 12.5, 15 and 20 %).
  void ChoisirTauxConventionnel();
  void AfficherAssocie();
  void MettreAJourAffichage();
  void GererAffichageExtraSMA();
  void AfficherModeTVVI();
  // The synchronisation ended for the dossier (Ctrl with the unlock key).
  void Deverrouiller();

protected:
  void showEvent(QShowEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  void done(int Resultat) override;

private:
  // One edit, box or choice bound to a column.
  enum class TGenre { Texte, Majuscules, EntierVide, Reel, Date, Booleen };
  struct TLien {
    QWidget* Controle;
    const char* Champ;
    TGenre Genre;
  };
  void Construire();
  void Lier(QWidget* Controle, const char* Champ, TGenre Genre);
  void ActiverSaisieIdentite(bool Actif);
  bool ConfirmerFermeture();
  bool Vide() const;
  void ApresDeplacement();
  void EnregistrerSoldes();
  QWidget* ControleDuChamp(const std::string& Champ) const;
  int Choix(const std::array<QRadioButton*, 3>& Boutons) const;
  void Choisir(const std::array<QRadioButton*, 3>& Boutons, int Valeur);

  QFormLayout *FFormIdentite = nullptr, *FFormOuverture = nullptr, *FFormNaissance = nullptr, *FFormCapital = nullptr;
  std::unique_ptr<TApercu2072> FApercu2072;
  int32_t FNumAssocie = -1;
  std::unique_ptr<TKELTable> FTable;
  TDataSource FSource;
  std::vector<TLien> FLiens;
  std::array<std::string, 6> FPays;
  std::map<int32_t, double> FNuePropriete;
  bool FSynchronisation = false;
  bool FAffichage = false;
};

}  // namespace kel
