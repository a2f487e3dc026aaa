// The collected-VAT reconciliation tab (see F_TVACollecteeSurDebit.h).
#include "vat/qt/F_TVACollecteeSurDebit.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include <string>

#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "vat/reconciliation/TableauOGTVA.h"
#include "vat/qt/F_RapprochementTVA.h"

namespace kel {

// Lays out the collected-VAT tab and feeds it from one calculation object, Rapprochement, which
// the display, the totals and the OG table generation share. The constructor creates the grids,
// amount rows and dues panel once; AfficherFeuille then sets the nature, loads Rapprochement and
// ends with Afficher. RemplirGrilles and AfficherTotaux copy loaded figures to the widgets and
// compute nothing themselves. The nature, kept as 'D' or 'E' in FNatureTVA, decides whether the
// dues panel is visible and filled.
TFrameTVACollecteeSurDebit::TFrameTVACollecteeSurDebit(QWidget* Parent)
    : TCadreRapprochementTVA(Rapprochement, true, Parent) {
  setObjectName("FrameTVACollecteeSurDebit");
  QVBoxLayout* colonne = CreerZone();
  QWidget* contenu = FContenu;
  colonne->addWidget(new QLabel("Produits (classe 7.)", contenu));
  DBGridTMP_TVA_COL_DEB = AjouterGrilleComptes(*colonne, "DBGridTMP_TVA_COL_DEB", "StaticTextTVA_ColDeb");
  DBGridRAPPROCHEMENT_TVA_DEB = AjouterGrilleCorrection(*colonne, LabelCorrDebEx, "Correction début d'exercice HT",
                                                        "DBGridRAPPROCHEMENT_TVA_DEB", "StaticTextRappTVADeb", TBlocRapprochementTVA::brDebut);
  // The caption stays empty here because it carries the revision date; AfficherFeuille writes it
  // at each display, as for the various corrections below.
  DBGridRAPPROCHEMENT_TVA_FIN =
      AjouterGrilleCorrection(*colonne, LabelCorrFinEx, QString(), "DBGridRAPPROCHEMENT_TVA_FIN", "StaticTextRappTVAFin", TBlocRapprochementTVA::brFin);
  DBGridRAPPROCHEMENT_TVA_CORR =
      AjouterGrilleCorrection(*colonne, LabelCorrDivers, QString(), "DBGridRAPPROCHEMENT_TVA_CORR", "StaticTextRappTVACorr", TBlocRapprochementTVA::brDivers);

  auto* totaux = new QGridLayout();
  LabelMonnaieHTTX = CreerLigne(*totaux, 0, "Produits", "LabelMonnaieHTTX", "LabelMonnaieHTTotal");
  LabelMonnaieTotal = CreerLigne(*totaux, 1, "Total CA HT", "LabelMonnaieTotal", "LabelMonnaieTotaux");
  LabelMonnaieDecl = CreerLigne(*totaux, 2, "CA HT (selon déclarations)", "LabelMonnaieDecl", "LabelMonnaieTotalDecl");
  // A display switch on the labels only: the amounts in Rapprochement are untouched. No other row
  // has it turned off here.
  for (TLabelMonnaie* l : LabelMonnaieDecl) l->AffCentimes = false;
  LabelMonnaieEcart = CreerLigne(*totaux, 3, "Ecart CA HT (à justifier)", "LabelMonnaieEcart", "LabelMonnaieTotalEcart");
  LabelMonnaieTotalTVA = CreerLigne(*totaux, 4, "Soit total TVA", "LabelMonnaieTotalTVA", "LabelMonnaieTotalTVA");
  LabelMonnaieTotTVADecl = CreerLigne(*totaux, 5, "TVA (selon déclarations)", "LabelMonnaieTotTVADecl", "LabelMonnaieTotTVADecl");
  LabelMonnaieTotEcartTVA = CreerLigne(*totaux, 6, "Ecart TVA", "LabelMonnaieTotEcartTVA", "LabelMonnaieTotEcartTVA");
  colonne->addLayout(totaux);

  // The dues rows have a widget and a grid of their own, so that AfficherFeuille can hide them all
  // with one call.
  PanelDusClt = new QWidget(contenu);
  PanelDusClt->setObjectName("PanelDusClt");
  auto* dus = new QGridLayout(PanelDusClt);
  // The signs in these captions are plain text. AfficherTotaux passes the amounts as Rapprochement
  // holds them and applies no sign.
  LabelMonnaieCreClt = CreerLigne(*dus, 0, "+ Créances clients", "LabelMonnaieCreClt", "LabelMonnaieTotCreClt");
  LabelMonnaieAvClt = CreerLigne(*dus, 1, "- Avances clients", "LabelMonnaieAvClt", "LabelMonnaieTotAvClt");
  LabelMonnaieCreDout = CreerLigne(*dus, 2, "+ Créances douteuses", "LabelMonnaieCreDout", "LabelMonnaieTotCreDout");
  LabelMonnaieEffRec = CreerLigne(*dus, 3, "+ Effets à recevoir", "LabelMonnaieEffRec", "LabelMonnaieTotEffRec");
  LabelMonnaieEffEscNonEch =
      CreerLigne(*dus, 4, "+ Effets escomptés non échus", "LabelMonnaieEffEscNonEch", "LabelMonnaieTotEffEscNonEch");
  LabelMonnaieDettesFournAutoliquid = CreerLigne(*dus, 5, "+ Dettes fournisseurs autoliquidées",
                                                 "LabelMonnaieDettesFournAutoliquid", "LabelMonnaieTotDettesFournAutoliquid");
  LabelMonnaieDusClt = CreerLigne(*dus, 6, "Total (écart TVA + Dus)", "LabelMonnaieDusClt", "LabelMonnaieTotDusClt");
  LabelMonnaieSoldeTva = CreerLigne(*dus, 7, "Solde TVA collectée", "LabelMonnaieSoldeTva", "LabelMonnaieTotSoldeTva");
  LabelMonnaieEcartDusTVA = CreerLigne(*dus, 8, "Ecart", "LabelMonnaieEcartDusTVA", "LabelMonnaieTotEcartDusTVA");
  colonne->addWidget(PanelDusClt);

  // Only the end-of-exercise and various corrections get an assistant menu; the start-of-exercise
  // grid has none.
  AjouterMenuAssistant(*DBGridRAPPROCHEMENT_TVA_FIN, TBlocRapprochementTVA::brFin);
  AjouterMenuAssistant(*DBGridRAPPROCHEMENT_TVA_CORR, TBlocRapprochementTVA::brDivers,
                       "Cliquez avec le bouton droit pour accéder aux assistants...");
  XPBitBtnOGBIC03 = new QPushButton("&Tableau OG TVA collectée", this);
  XPBitBtnOGBIC03->setObjectName("XPBitBtnOGBIC03");
  XPBitBtnOGBIC03->setToolTip("Générer les données du tableau OG TVA collectée");
  connect(XPBitBtnOGBIC03, &QPushButton::clicked, this, [this] { GenererTableauOG(); });
  TerminerZone({XPBitBtnOGBIC03});
}

void TFrameTVACollecteeSurDebit::AfficherFeuille(TNatureTVA Nature, bool EviterEcrInv, bool RecupAuto) {
  // Any nature other than ntEncaissement counts as debits. This must be set before the totals are
  // shown, since AfficherTotaux tests it.
  FNatureTVA = Nature == TNatureTVA::ntEncaissement ? 'E' : 'D';
  PanelDusClt->setVisible(FNatureTVA == 'E');
  setWindowTitle(FNatureTVA == 'D' ? "TVA collectée sur les débits" : "TVA collectée sur les encaissements");
  RecuperationAuto = RecupAuto;
  // The lambda holds the parameters by reference, so the load has to run before this method
  // returns. The display below relies on its result.
  Patienter("AttenteChargement", "Chargement en cours...", [&] { Rapprochement.Charger(Nature, EviterEcrInv); });
  const std::string date = DateToStr(DateRevision());
  LabelCorrFinEx->setText(QString::fromStdString(Format("Correction fin d'exercice HT (%s)", date)));
  LabelCorrDivers->setText(QString::fromStdString(Format("Corrections diverses (%s)", date)));
  Afficher();
}

// Works without AfficherFeuille: the print form gets the nature and the inventory option as
// arguments, not this tab's Rapprochement. It is a local object, destroyed on return.
void TFrameTVACollecteeSurDebit::AfficherEdition(TNatureTVA Nature, bool EviterEcrInv) {
  TFormRapprochementTVA edition(this);
  edition.LancerEdition(diPrevu, Nature, EviterEcrInv);
}

// Two gates come before any writing: the settings must exist, then the user must accept the
// overwriting. The table is generated from Rapprochement as it stands, so the tab must have been
// loaded first.
void TFrameTVACollecteeSurDebit::GenererTableauOG() {
  if (!ExisteParametrageOGTVA()) {
    KelMessageDlg::Afficher("Aucun paramétrage effectué ! Veuillez vous rendre sur l'écran de paramétrage des codes de TVA.", mtWarning,
                            mbOKSeul);
    return;
  }
  // The test is against mrYes, so any other answer leaves the existing data in place.
  if (KelMessageDlg::Afficher("ATTENTION : Les données du Tableau OG TVA collectée vont être générées, les données existantes seront "
                              "écrasées !\r\nEtes-vous sûr de vouloir continuer ?",
                              mtWarning, mbYesNo) != mrYes)
    return;
  Patienter("AttenteOGBIC03", "Traitement en cours...", [this] { GenererTableauOGTVA(Rapprochement); });
  KelMessageDlg::Afficher("Traitement terminé !", mtInformation, mbOKSeul);
}

// The filter accepts every account, so this grid leaves none out.
void TFrameTVACollecteeSurDebit::OuvrirTablesTemporaires() { RemplirGrilleComptes(*DBGridTMP_TVA_COL_DEB, [](const std::string&) { return true; }); }

void TFrameTVACollecteeSurDebit::RemplirGrilles() {
  OuvrirTablesTemporaires();
  // Each grid must keep the block it was created with in the constructor, otherwise it would show
  // the corrections of another block.
  RemplirGrilleCorrection(*DBGridRAPPROCHEMENT_TVA_DEB, TBlocRapprochementTVA::brDebut);
  RemplirGrilleCorrection(*DBGridRAPPROCHEMENT_TVA_FIN, TBlocRapprochementTVA::brFin);
  RemplirGrilleCorrection(*DBGridRAPPROCHEMENT_TVA_CORR, TBlocRapprochementTVA::brDivers);
}

void TFrameTVACollecteeSurDebit::AfficherTotaux() {
  TRapprochementTVACollectee& r = Rapprochement;
  // The names are misleading: here TotauxHT holds the amounts per column and TotalHT their total,
  // while on the next line Total is per column and Totaux is the overall figure. Montrer takes the
  // columns first, then the total.
  Montrer(LabelMonnaieHTTX, r.TotauxHT, r.TotalHT);
  Montrer(LabelMonnaieTotal, r.Total, r.Totaux);
  Montrer(LabelMonnaieDecl, r.Declare, r.TotalDeclare);
  Montrer(LabelMonnaieEcart, r.Ecart, r.TotalEcart);
  Montrer(LabelMonnaieTotalTVA, r.TVA, r.TotalTVA);
  Montrer(LabelMonnaieTotTVADecl, r.TVADeclaree, r.TotalTVADeclaree);
  Montrer(LabelMonnaieTotEcartTVA, r.EcartTVA, r.TotalEcartTVA);
  // On debits the panel is hidden, so its rows are not refreshed and keep whatever they last held.
  if (FNatureTVA != 'E') return;
  // The dues are looked up by code, not by member, so each code is tied to its row here. A new
  // kind of dues needs a pair here as well as a row in the constructor.
  MontrerParCode({{"#A", &LabelMonnaieCreClt}, {"#B", &LabelMonnaieAvClt}, {"RCDO", &LabelMonnaieCreDout},
                  {"RFAR", &LabelMonnaieEffRec}, {"#C", &LabelMonnaieEffEscNonEch}, {"#J", &LabelMonnaieDettesFournAutoliquid}},
                 r.TVADus, r.TotalTVADus);
  Montrer(LabelMonnaieDusClt, r.DusClt, r.TotalDusClt);
  Montrer(LabelMonnaieSoldeTva, r.SoldeTVA, r.TotalSoldeTVA);
  Montrer(LabelMonnaieEcartDusTVA, r.EcartDusTVA, r.TotalEcartDusTVA);
}

}  // namespace kel
