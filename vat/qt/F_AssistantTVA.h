// "Déclarations et acomptes de TVA" (TFormAssistantTVA): the dossier's VAT returns and instalments listed with
// their summary amounts under a filter by exercise, from which a return is generated (the generation menu, or
// the ordinary return at once when the dossier has no other kind), reopened, deleted or filed by EDI. The
// changes of a filed return are kept to the collaborators holding "RETV" in the web-client access; a member
// return (3310-M-AU) is not filed by itself. The entry validation ("CVAL") and the instalment wait until no
// other collaborator works in the dossier. The EDI window lives in the EDI library, which fills
// AfficherFeuilleEDITVA at start-up. A return carries its document of the store (CT_DAA_ID); a generated or
// quickly keyed return updates the dossier's web platform copy up to it. Qt 6 Widgets, main thread.
#pragma once

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ui/qt/KELFormes.h"
#include "vat/returns/AssistantTVA.h"
#include "vat/returns/RecapCerfaTVA.h"

namespace kel {

class TApercusAcompteTVA;
class TBoutonGED;
class TFormRecapCerfaTVA;

class TFormAssistantTVA : public TFicheMacro {
  Q_OBJECT
public:
  explicit TFormAssistantTVA(QWidget* Parent = nullptr);
  ~TFormAssistantTVA() override;

  // The EDI filing window of the selected row; empty while the EDI library is not part of the program.
  static std::function<void(const TDemandeEDITVA&)> AfficherFeuilleEDITVA;
  // The entry validation window (menu origin) up to the day given; the program's window start-up fills it.
  static std::function<void(TDateTime)> AfficherValidationEcritures;

  // The collaborator's function rights (AutoriserFonction) and the web-client access of the commons.
  std::function<bool(const std::string&)> Autoriser;
  // The same at firm level (the portal import, "CSTV").
  std::function<bool(const std::string&)> AutoriserCabinet;
  std::function<bool()> ModeAccesClient;
  // The JSON text of the returns filed on the tax portal (the retrieval window) and the list of the import's
  // outcome (the error-list window titled "Récupération déclaration TVA").
  std::function<std::string()> ObtenirJSONTva;
  std::function<void(const std::vector<std::string>&)> AfficherResultatScraping;
  // The dossier's update on the web platform up to a return (its month's last day), when it is published
  // there: after a generated ordinary or member return and after a quick entry.
  std::function<void(TDateTime)> PublierDossierWeb;

  // Reloads the box values and, with AvecTableCERFA_TVA, the list and the information line.
  void RafraichirTablesTVA(bool AvecTableCERFA_TVA);
  // The returns of the list under its filter, as the recap print takes them (no instalment, group, 3310-A or
  // single-taxable-person return).
  std::vector<TDeclarationRecapTVA> DeclarationsRecap() const;
  // The recap filled as a registered edition does it: the tables read again, the list's filter on "Révision".
  void PreparerRecapRevision(TFormRecapCerfaTVA& Recap);
  bool AutoriserModificationCERFA(int32_t Annee, int32_t Mois, bool Acompte, bool Groupe, int32_t Assujetti) const;
  // The same check handed to the return window, which runs it on the period chosen at its OK.
  std::function<bool(int32_t, int32_t, bool, bool, int32_t)> AutorisationModification() const;
  // The selected row; null when the list is empty.
  const TLigneAssistantTVA* LigneCourante() const;
  // The rows listed under the filter, in order.
  const std::vector<TLigneAssistantTVA>& Lignes() const { return FLignesAffichees; }
  const TInfosCerfasTVA& Infos() const { return FInfos; }
  // CT_CODE of the returns created, changed or deleted since the window was shown.
  std::vector<std::string> ListeCERFAModifie;

  QTableWidget* DBGridCERFA_TVA;
  std::array<QRadioButton*, 4> RadioGroupExercice;
  QLabel* LabelInfos;
  QPushButton* BitBtnFermer;
  QPushButton* BitBtnEDI_TVA;
  QPushButton* BitBtnSaisieDirecte;
  QPushButton* XPBitBtnRecuperation;
  QPushButton* BitBtnParametre;
  QPushButton* BitBtnPerimetreAU;
  QPushButton* XPBitBtnValEcr;
  QPushButton* CBoutonListeEcritures;
  QPushButton* CBoutonListeGenerer;
  QPushButton* CBoutonListeImprimer;
  QMenu* MenuImprimer;
  QAction* MenuItemPreparationTVA;
  QAction* MenuItemDecompteTVAADeclarer;
  QAction* MenuItemDetailCalculTVABrute;
  QAction* MenuItemRecapDeclaration;
  QAction* MenuItemEncaisSansVentilation;
  QAction* MenuItemDetailEncaissements;
  QMenu* MenuGenerer;
  QAction* MenuItemGenererDeclaration;
  QAction* MenuItemGenererAcompte;
  QAction* MenuItemGenererDeclarationGroupe;
  QAction* MenuItemGenererDeclarationAssujettiMembre;
  QAction* MenuItemGenererDeclarationAssujetti3310A;
  QAction* MenuItemGenererDeclarationAssujettiUnique;
  QMenu* MenuEcritures;
  QAction* MenuItemTransfertEcritureTVA;
  QAction* MenuItemComptesTenusEnTTC;
  QAction* MenuItemEcritureIntraComm;
  QAction* MenuItemCreerExtraComptable;
  QMenu* PopupMenuDBGrid;
  QAction* MenuItemModifier;
  QAction* MenuItemSupprimer;
  QAction* MenuItemPrevisualiser;
  QAction* MenuItemImprimer;
  QAction* MenuItemGEDOuvrirDocument;
  QAction* MenuItemGEDLierDocument;
  QAction* MenuItemGEDSupprimerLien;
  QAction* MenuItemGEDCollerDocument;
  // The return's document in the store (function "RTVA"), linked through CT_DAA_ID.
  TBoutonGED* BoutonGED;
  // The legend: the colour of each kind of row beside its label, then the meaning of the columns. The kinds
  // the dossier cannot have are hidden.
  QWidget* ShapeDeclaration;
  QLabel* LabelDeclaration;
  QWidget* ShapeAcompte;
  QLabel* LabelAcompte;
  QWidget* ShapeGroupe;
  QLabel* LabelGroupe;
  QWidget* ShapeAssujettiUnique;
  QLabel* LabelAssujettiUnique;
  QLabel* LabelScraping;

  void BitBtnEDI_TVAClick();
  // "&Paramètres...": the dossier's VAT accounts and transfer settings.
  void BitBtnParametreClick();
  // "Périmètre AU": the members of the single-taxable-person group.
  void BitBtnPerimetreAUClick();
  // "Récup": the returns filed on the tax portal imported, the outcome listed.
  void XPBitBtnRecuperationClick();
  // The portal import is offered (the firm's service login and the right "CSTV").
  bool ScrapingTVAActif() const { return FScrapingTVAActif; }
  // The instalment of an annual form through the instalment window, once no other collaborator is connected.
  void MenuItemGenererAcompteClick();
  // The CT_CODE of the listed returns; the ones made since marked for the web copy with the last row.
  std::set<std::string> CodesListes() const;
  void MarquerDeclarationsModifiees(const std::set<std::string>& Avant);
  // "Validation ecr...": the entries validated up to the next period to declare, on a dossier neither locked
  // nor open elsewhere.
  void XPBitBtnValEcrClick();
  // "&Saisie directe...": a return typed box by box.
  void BitBtnSaisieDirecteClick();
  // The settlement entry of the selected return, previewed; the return marked once the entry is generated.
  void MenuItemTransfertEcritureTVAClick();
  // The entries of the accounts kept inclusive of tax, from the exercise start to the next period to declare.
  void MenuItemComptesTenusEnTTCClick();
  // The self-assessed VAT entries, up to the next period to declare.
  void MenuItemEcritureIntraCommClick();
  // The preparation prints and the gross VAT computation for the selected row's month; without a row, for a
  // period the user types.
  void MenuItemPreparationTVAClick();
  void MenuItemDecompteTVAADeclarerClick();
  void MenuItemDetailCalculTVABruteClick();
  // The settlements on receipts never split over VAT codes, over the whole dossier.
  void MenuItemEncaisSansVentilationClick();
  void MenuItemDetailEncaissementsClick();
  // The recap of the returns listed under the filter (instalments, group and 3310-A returns left out).
  void MenuItemRecapDeclarationClick();
  void MenuItemModifierClick();
  // The selected return or instalment reopened only to be previewed / printed: not stored again, its row
  // marked printed when it was.
  void MenuItemPrevisualiserClick();
  void MenuItemImprimerClick();
  // The selected return reopened to preview its pages, or else to print them.
  void ApercuOuImpressionDeclaration(bool Apercu);
  // The selected return or instalment with its lines, receipts and payments; its document and its entry
  // after their questions.
  void MenuItemSupprimerClick();
  // The ordinary return at once when "&Générer..." has no drop-down.
  void CBoutonListeGenererClick();
  // Kind 0 ordinary, 1 group, 2 single-taxable-person kinds (Assujetti).
  void GenererDeclaration(int32_t Genre, TTypeTVAAssujetti Assujetti);

  // Reopens the stored return or instalment of the row (to modify it, or only to preview or print it).
  void ReouvrirDeclaration(const TLigneAssistantTVA& Ligne, bool Apercu, bool Impression);

  // Closing publishes the returns changed meanwhile to the dossier's web copy.
  void done(int Resultat) override;

protected:
  void showEvent(QShowEvent* Event) override;

public:
  // The pages of the instalments reopened from the list, made on first use.
  TApercusAcompteTVA& ApercusAcompte();

private:
  struct TFiltreGeneration {
    explicit TFiltreGeneration(TFormAssistantTVA& F);
    ~TFiltreGeneration();
    TFormAssistantTVA& Fiche;
  };
  void Preparer();
  void Remplir();
  void FiltreChoisi();
  void LigneChangee();
  void PopupGrille();
  void ActiverBoutonGED();
  // The dossier updated on the web platform up to the last return listed.
  void PublierJusquALaDerniereDeclaration();
  // Stores the document id of the selected return (-1: none) and keeps the change for the web copy.
  void LierDocumentGED(int32_t DaaId);
  TFiltreAssistantTVA Filtre() const;

  TInfosCerfasTVA FInfos;
  TDossierTVA FDossier;
  std::vector<TLigneAssistantTVA> FLignes;
  std::vector<TLigneAssistantTVA> FLignesAffichees;
  bool FRecap = false;
  bool FScrapingTVAActif = false;
  // CT_CODE of the imported returns whose split by VAT code failed.
  std::set<int32_t> FErreursScraping;
  std::unique_ptr<TApercusAcompteTVA> FApercusAcompte;
};

// The return window the assistant reopens returns in, created once through the form registry.
class TFormChoixDateCerfaTVA;
extern TFormChoixDateCerfaTVA* FormChoixDateCerfaTVA;

}  // namespace kel
