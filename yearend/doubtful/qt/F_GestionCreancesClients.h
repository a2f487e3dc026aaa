// "Gestion des créances douteuses" (TFormGestionCreancesClients): the receivable of one customer of the doubtful
// list at a time, moved from customer to customer by its navigator and saved each time it leaves one and on
// closing. Its grid shows the customer's lines of TMP_CREANCE (entry lines of the books and supplementary lines),
// filtered by the display controls and sorted by a click on a title; typing goes into the current cell and is
// posted by Enter or by leaving the line, under the rules of the lines (an entry line takes only its VAT and
// provision columns, another customer's line nothing). Its panel holds the type of the receivable in N and N-1,
// its accounts, provisions and motive. Qt 6 Widgets, main thread.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "ui/qt/EditMonnaie.h"
#include "ui/qt/TFicheBDD.h"
#include "ui/qt/TFormHintFenetre.h"
#include "yearend/doubtful/CreanceClient.h"

namespace kel {

class TBoutonGED;

class TFormGestionCreancesClients : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormGestionCreancesClients(QWidget* Parent = nullptr);
  ~TFormGestionCreancesClients() override;
  // Shows the receivable of TiersCode among the customers of TMP_LISTE_CREANCE (only those not reviewed with
  // EviterCptRev, only those of the grouping when given); true when something was changed. EGestion "La
  // synchronisation avec le tiers a échoué !" when the customer is not among them (the window does not open).
  bool AfficherFeuille(int32_t TiersCode, bool EviterCptRev, const std::string& Regroupement);
  int32_t TiersCode() const { return FTiersCode; }

  // Grid columns.
  enum { ColDate, ColJnl, ColPiece, ColLib, ColTTC, ColCodeTVA, ColTxTVA, ColHT, ColTxNM1, ColTxN, ColCoche, ColProv, ColLet, NbCol };
  QTableWidget* Grille;
  QLabel *LabelCompte, *LabelRaisonSociale;
  QPushButton *BtnPremier, *BtnPrecedent, *BtnSuivant, *BtnDernier;
  QRadioButton *RadioDouteuse, *RadioIrrecouvrable, *RadioNM1Aucune, *RadioNM1Douteuse;
  QLineEdit *EditCompteCreance, *EditCptDotation, *EditCptReprise;
  // "Provision à l'ouverture :", F12 turning it into a calculator.
  TEditMonnaie* EditProvOuv;
  // The context helps beside the type of receivable and beside "Devenu non douteux".
  TContexte *ContexteTypeCreance, *ContexteNonDouteux;
  QLabel *LabelProvCloture, *LabelDotation, *LabelReprise, *LabelMotifNumero, *LabelMotifLibelle;
  QCheckBox *Check416, *CheckNonDouteux;
  // The caption of the receivable account: "Compte de la créance" while "Gestion du compte 416" is hidden.
  QLabel* LabelCompteCreance;
  QLabel *LabelHTTout, *LabelTTCTout, *LabelHTSelection, *LabelTTCSelection, *LabelTauxPondere;
  QRadioButton *RadioToutes, *RadioNonSelectionnees, *RadioSelectionnees;
  QCheckBox *CheckRAN, *CheckLettrees, *CheckLettreesPartiel;
  QPushButton *BtnAjouter, *BtnSupprimer, *BtnSelection, *BtnFermer;
  // "&Réviser" marks the account reviewed in the balance; "..." of the motive chooses among CREANCE_MOTIF.
  QPushButton *BtnReviser, *BtnMotif;
  // The "..." of the receivable, allowance and reversal accounts: the chart within their parameter's root.
  QPushButton *BtnCompteCreance, *BtnCptDotation, *BtnCptReprise;
  void ChoisirCompte(QLineEdit* Edit);
  // "&Notes": the notes of the customer account, through the program's notes service.
  QPushButton* BtnNotes;
  // The "..." of the "Code TVA" cell: the VAT-code chooser, shown on the current line when it takes a code.
  QPushButton* BtnCodeTVA;
  void ChoisirCodeTVA();
  // The documents button of the customer's receivable and its menu ("Ouvrir le document", "Lier un document...",
  // "Supprimer le lien avec le document", "Ouvrir KEL GED", "Ajouter au dossier annuel").
  TBoutonGED* BoutonGED;
  QMenu* MenuGED;
  QAction *MenuItemOuvrirDoc, *MenuItemLierDoc, *MenuItemSupprimerLien, *MenuItemOuvrirGED, *MenuItemAjouterDA;
  // The button's criteria, document and annual-file flag from the customer's receivable, the items shown by them.
  void PreparerMenuGED();
  // "Légende :": the backgrounds of the lines.
  QWidget* Legende;
  // The grid's pop-up menu.
  QMenu* MenuGrille;
  QAction *ActionSupprimer, *ActionAjouter, *ActionSelectionner, *ActionVisu, *ActionDupliquer;
  // The pop-up's items enabled for the current line and column.
  void PreparerMenu();

  // Toggles the selection of the current line (not another customer's).
  void SelectionnerLigne();
  // A supplementary line appended, the cursor in its date.
  void AjouterLigne();
  // Posts the line being typed; false when a check refused it (the line stays in edition).
  bool Valider();

protected:
  void showEvent(QShowEvent* Event) override;
  void done(int Resultat) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;
  // A key of the grid; its errors are shown by eventFilter.
  bool ToucheGrille(QObject* Objet, QEvent* Event);

private:
  // A line of TMP_CREANCE as the grid holds it.
  struct TLigne {
    TDateTime Date = 0;
    std::string Type, Jnl, Piece, Lib, Let, TvaCode;
    Currency TTC, HT;
    std::optional<Currency> TxTva, TxProv, TxProvNM1;
    int32_t LeCode = 0, Origine = 2;
    std::optional<int32_t> Nature;
    bool Selection = false, Affecte = true, LetP1 = false, LetPartiel = false;
    TDateTime DateTaux = 0;
  };
  // Loads the customer; a load that fails leaves no customer: nothing half loaded is shown or saved.
  void AfficherTiers(int32_t TiersCode);
  void ChargerTiers(int32_t TiersCode);
  void Enregistrer();
  void Naviguer(int Rang);
  void LireLignes();
  void Remplir();
  void RemplirLigne(int Rang);
  bool Visible(const TLigne& L) const;
  bool Candidate(const TLigne& L) const;
  TLigne* LigneCourante();
  void Reprendre(int32_t LeCode, const std::string& LeType, int Colonne);
  void AfficherTotaux();
  void AppliquerTypeCreance(bool Chargement);
  void ActiverDevenuNonDouteux();
  void DevenuNonDouteux();
  void Trier(int Colonne);
  bool Modifiable(const TLigne& L, int Colonne, int Touche) const;
  void Saisir(const QString& Texte);
  bool ConfirmerSaisie();
  void Entree();
  void DupliquerDernierTaux();
  void AffecterTauxTVA(const std::optional<Currency>& Taux);
  void AffecterTauxProvision(Currency Taux);
  void Ecrire(const TLigne& L);
  void Deplacer(int Ligne, int Colonne);
  void SupprimerLigne();
  void ActualiserBoutons();
  void PlacerBoutonCodeTVA();
  TCreanceClient Panneau() const;
  // The warnings of an account outside its parameter's root; the account stays as typed.
  void ControlerCompte(QLineEdit* Edit);
  // The parameter column of the account of that edit for the type N shown.
  const char* ChampRacine(QLineEdit* Edit) const;
  void Reviser();
  void ChoisirMotif();

  std::vector<int32_t> FListeTiers;
  int FRangTiers = -1;
  int32_t FTiersCode = 0;
  std::string FCompte;
  bool FOuverture = false, FModifCreance = false;
  TParamCompteCreances FParamCompte;
  TCreanceClient FCreance;
  // The opening provision as its field showed it on loading (two decimals of an amount stored to four).
  QString FTexteProvOuv;
  std::string FCptStocke;  // CRE_CPT as stored
  std::vector<TLigne> FLignes;
  std::vector<int> FVisibles;  // indexes of FLignes shown, in grid order
  // The line being typed: its copy, the cell text typed, whether it is new.
  std::optional<TLigne> FEdition;
  int FEditionRang = -1;
  bool FNouvelle = false;
  QString FTexte;
  bool FSaisieCellule = false;
  // The column the text is typed in: a move to another cell confirms it there, not in the cell reached.
  int FColonneSaisie = -1;
  int FColonneTri = ColDate;
  bool FTriDescendant = false;
  std::string FDerTxTVA = "0";
  Currency FDerTxProv;
  bool FRemplissage = false;
};

}  // namespace kel
