// The security card (TFormValeurMobilierePlacement) on Qt 6 Widgets: one security with its purchase and disposal
// lines (typed lines green, earlier exercises blue, after the revision date grey; a line from the ledger takes
// only its quantity), its accounts, its latest price and date and its opening provision; the figures at the
// revision date (shares held, portfolio, totals, realised and latent results, theoretical balance) and the
// provision (allowance, reversal, closing), stored in the security's row after every change. A line is stored
// when the row is left, on Enter in the unit-price column and on closing, after its checks (the faulty column
// focused, the card kept open); the latest price is then proposed. From the card: the disposal-result entry of
// a line, its deletion, the purge of the history up to a disposal, the movements of the account taken from the
// ledger, the securities statement and the reconciliation print. Showing the card first checks its lines
// against the ledger. The rules are yearend/holdings/'s. Main thread.
#pragma once

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/U_KELTable.h"
#include "ui/qt/TFicheBDD.h"
#include "yearend/holdings/FicheVMP.h"
#include "yearend/holdings/ProvisionVMP.h"

namespace kel {

class TMenuGEDFiche;

class TFormValeurMobilierePlacement : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormValeurMobilierePlacement(QWidget* Parent = nullptr);
  ~TFormValeurMobilierePlacement() override;

  enum TColonne { colDate, colLibelle, colPiece, colMode, colMontant, colQuantite, colPU, colPMV, NbColonnes };

  // Positions on the security, then shows the card modally; EGestion "La catégorie %s n'a pas été trouvée !"
  // for an unknown security.
  void AfficherFeuille(const std::string& CategVMP, int32_t CodeVMP);
  // The card's state without showing it (what AfficherFeuille does first).
  void Charger(int32_t CodeVMP);

  void AjouterLigne();
  void SupprimerLigne();
  // Stores the line being edited; false (message shown, column focused) when its checks refuse it.
  bool EnregistrerLigne();
  void GenererCession();
  void SupprimerCession();
  void SupprimerAnteriorite();
  void RecupererMouvements();
  void EditionVMP();
  void EditionRapprochement();
  // The figures and the provision computed again and stored.
  void Calculer();

  int32_t CodeVMPEnCours = 0;
  int32_t FNumLgnVMP = 0;  // the line the main window just recorded: focused on its quantity
  const TFicheVMP& Fiche() const { return FFiche; }
  const TChiffresVMP& Chiffres() const { return FChiffres; }
  const std::vector<TLigneFicheVMP>& Lignes() const { return FLignes; }

  QLineEdit *EditCategorie, *EditLibelle, *EditCompte, *EditCompteProv, *EditDernierCours, *MaskEditDate, *EditMonnaieProvOuv,
      *EditMonnaieProvClot, *EditMonnaieDotExercice, *EditMonnaieRepExercice;
  QCheckBox* CheckBoxPasGenExtra;
  QLabel *LabelNbrTitre, *LabelMtPortefeuille, *LabelMonnaieTotalSituationIntermediaire, *LabelMonnaieTotalDateCloture,
      *LabelMonnaiePlusMoinsValue, *LabelMonnaieMtValueLatente, *LabelMonnaieSoldeTheoriqueCpt, *LabelLibCompteProv;
  QTableWidget* DBGridVMP;
  QPushButton *BitBtnAjouter, *BitBtnSupprimer, *BitBtnRecupMvts, *BitBtnEcrCession, *BitBtnEdition, *BitBtnFermer;
  // The "..." choosers of the account (the chart's "50" accounts) and of the provision account (under the
  // settings' root); the navigator over the securities.
  QPushButton *BitBtnChoixCompte, *BitBtnChoixCompteProv, *BitBtnPremier, *BitBtnPrecedent, *BitBtnSuivant, *BitBtnDernier,
      *BitBtnChercher;
  // The chart's chooser from Debut to Fin positioned on Compte: true with the account chosen (the chooser window
  // unless a test answers).
  std::function<bool(const std::string& Debut, const std::string& Fin, std::string& Compte)> ChoisirCompte;
  void ChoisirCompteVMP();
  void ChoisirCompteProvision();
  // Moves to the first (-2), previous (-1), next (1) or last (2) security, the pending line stored first.
  void Naviguer(int Sens);
  // "&Chercher...": the securities by category in the chooser "Sélection"; the one chosen shown.
  void Chercher();
  // The document button (origin "DAZ-VMP", the security's code): its document and annual-file flag are written
  // to the security's row when they change, and on leaving the security.
  TMenuGEDFiche* DocumentGED;
  TKELTable* TableVMPDocument();
  void EnregistrerDocument();
  // The grid's menu: "&Ajouter" and "&Supprimer" as the buttons "(+)" and "(-)", then the disposal commands.
  QAction *ActionAjouter, *ActionSupprimer;
  QAction *ActionGenerationCession, *ActionSuppressionCession, *ActionSuppressionAnteriorite, *ActionEditionVMP,
      *ActionEditionRapprochement;

protected:
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  void RemplirGrille();
  void AfficherChiffres();
  void ActualiserBoutons();
  void LireLigneGrille(int Ligne);
  void EnregistrerFiche();
  void EnregistrerDateCours();
  void MettreAJourCours();
  const TLigneFicheVMP* LigneCourante() const;
  void FermetureDemandee(bool& CanClose);
  TFicheVMP FFiche;
  TChiffresVMP FChiffres;
  std::vector<TLigneFicheVMP> FLignes;
  int FLigneModifiee = -1;  // the grid row being edited, -1 when none
  bool FRemplissage = false;
  // The price's date as shown: a date left so does not store the price again.
  QString FDateAffichee;
  bool FDateRefusee = false;
  // Stores the line being edited when the focus leaves the grid for another control of the card.
  QMetaObject::Connection FSortieGrille;
  std::unique_ptr<TKELTable> FTableVMP;
};

}  // namespace kel
