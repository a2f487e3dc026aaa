/*
 * Builds the three printed pages of the revision dashboard and hands them to the report
 * integration. The base constructor lays out the header, detail band and footer, and each page
 * class adds its own labels and image frames by name; the later steps find them again by those
 * names. Page 1 prints values stored beforehand by Remplir, whereas pages 2 and 3 copy the texts
 * and charts displayed by the financial frame of the dashboard window. An edition goes through
 * Preparer, which loads the window, then Executer, which fills pages 2 or 3 and turns the report
 * into pages. The editions belong to the window, so nothing is produced without it.
 */
#include "revision/dashboard/qt/EditionTableauBordRevision.h"

#include <QBuffer>

#include "dossier/context/ContexteDossier.h"
#include "reports/qt/ImpressionVREQt.h"
#include "revision/dashboard/qt/F_TableauDeBordRevision.h"
#include "ui/qt/menucompta/FenetresRevision.h"

namespace kel {

namespace {
constexpr TColor kOrange = RGB(227, 119, 33);
constexpr TColor kBleuTexte = RGB(32, 120, 172);
constexpr TColor kCadre = RGB(202, 222, 240);
}  // namespace

// The PNG is written into memory through a QBuffer, and the string carries every byte, zeros
// included, so it is binary data and not text. A null image returns early with an empty string, so
// a chart that was never drawn does not reach the encoder.
std::string OctetsPNG(const QImage& Image) {
  if (Image.isNull()) return {};
  QByteArray octets;
  QBuffer tampon(&octets);
  tampon.open(QIODevice::WriteOnly);
  Image.save(&tampon, "PNG");
  return octets.toStdString();
}

// ---- What the pages share ----------------------------------------------------------------------------------------

TEditionTableauBordRevisionBase::TEditionTableauBordRevisionBase(int Page) {
  // Positions and sizes are in millimetres. The 277 used for full-width elements is what a 297 mm
  // landscape A4 sheet leaves between two margins of 10, so changing a margin means changing those
  // widths too.
  TQuickRep& q = QuickRepTableauBord;
  q.Name = "QuickRepTableauBord";
  q.ReportTitle = "Tableau de bord";
  q.Page.Orientation = TQROrientation::poLandscape;
  q.Page.LeftMargin = q.Page.RightMargin = q.Page.TopMargin = q.Page.BottomMargin = 10;
  // The report has no data set behind it, its content being labels and images set by code; this
  // makes it print although there are no records.
  q.PrintIfEmpty = true;
  q.FirstPageHeader = true;
  q.LastPageFooter = true;
  TQRBand& entete = q.AjouterBande(TQRBandType::rbPageHeader, "PageHeaderBand");
  entete.Height = 22;
  Libelle(entete, "QRLabelTitre", "Tableau de bord", 0, 0, 277, 14, kOrange).Alignment = taCentre;
  TQRShape& trait = entete.Ajouter<TQRShape>("QRShapeEntete");
  trait.Shape = TQRShapeType::qrsHorLine;
  trait.PenColor = kOrange;
  trait.Top = 8;
  trait.Width = 277;
  trait.Height = 1;
  Libelle(entete, "QRLabelNomDossier", "", 0, 10, 130, 9, kBleuTexte);
  // Kept as a member because the derived constructors, which run after this one, and Cadre add
  // their elements to this band.
  FDetail = &q.AjouterBande(TQRBandType::rbDetail, "DetailBand");
  FDetail->Height = 160;
  // Page 1 shows the period in the header, centred on the sheet: 70 + 137 / 2 = 138.5, half of
  // 277. The other pages show it at the top left of the detail band, which is why their titles
  // start at 6 mm. The name is the same in both cases, so the code that fills it need not know the
  // band.
  TQRLabel& periode = Libelle(Page == 1 ? static_cast<TQRCustomBand&>(entete) : *FDetail, "QRLabelDateDos", "", Page == 1 ? 70 : 0,
                              Page == 1 ? 15 : 0, 137, 9, kBleuTexte);
  periode.Alignment = taCentre;
  TQRBand& pied = q.AjouterBande(TQRBandType::rbPageFooter, "PageFooterBand");
  pied.Height = 10;
  TQRShape& traitPied = pied.Ajouter<TQRShape>("QRShapePied");
  traitPied.Shape = TQRShapeType::qrsHorLine;
  traitPied.PenColor = kOrange;
  traitPied.Width = 277;
  traitPied.Height = 1;
  Libelle(pied, "QRLabelNomCabinet", "", 0, 2, 120, 8, kBleuTexte);
  // The number is the constructor's argument and not a counter, since each page is a report of its
  // own that would otherwise restart at 1.
  Libelle(pied, "QRLabelPage", "Page " + std::to_string(Page), 130, 2, 20, 8, kBleuTexte);
  TQRSysData& date = pied.Ajouter<TQRSysData>("QRSysDataDate");
  date.Data = TQRSysDataType::qrsDate;
  date.Left = 220;
  date.Top = 2;
  date.Width = 25;
  date.Height = 5;
  date.Font = {"Arial", 8, 0, kBleuTexte};
  TQRSysData& heure = pied.Ajouter<TQRSysData>("QRSysDataHeure");
  heure.Data = TQRSysDataType::qrsTime;
  // Text placed before the time, so that the date ending at 245 mm and the time starting at 246
  // read as one "date - time" group.
  heure.Text = "- ";
  heure.Left = 246;
  heure.Top = 2;
  heure.Width = 25;
  heure.Height = 5;
  heure.Font = {"Arial", 8, 0, kBleuTexte};
  // Captions are set when printing starts, not at construction, so the selection dates and dossier
  // assigned in between are taken into account. The page's own AvantImpression runs last, over
  // these three captions. The closure holds this object's address, so the object must stay where
  // it is for as long as its report can print.
  q.BeforePrint = [this](TQuickRep&) {
    Label("QRLabelDateDos")->Caption = "Du " + DebutSelection + " jusqu'au " + FinSelection;
    Label("QRLabelNomDossier")->Caption = DossierEnCours;
    Label("QRLabelNomCabinet")->Caption = RaisonSocialeCabinet();
    AvantImpression();
  };
}

TQRLabel& TEditionTableauBordRevisionBase::Libelle(TQRCustomBand& Bande, const std::string& Nom, const std::string& Texte, double Gauche,
                                                   double Haut, double Largeur, int32_t Taille, TColor Couleur) {
  TQRLabel& l = Bande.Ajouter<TQRLabel>(Nom);
  l.Caption = Texte;
  l.Left = Gauche;
  l.Top = Haut;
  l.Width = Largeur;
  // The height follows the font size at half a millimetre per point: 14 points give 7 mm, above
  // the 4.9 mm of the characters themselves.
  l.Height = Taille * 0.5;
  l.Font = {"Arial", Taille, 0, Couleur};
  return l;
}

// The image takes the plain name and the border the suffix "_Cadre", so that Image(Nom) finds the
// picture and not its border. The image is inset by 1 mm on each side: a frame of 80 x 55 at (0,
// 7) holds an image of 78 x 53 at (1, 8).
TQRImage& TEditionTableauBordRevisionBase::Cadre(const std::string& Nom, double Gauche, double Haut, double Largeur, double Hauteur) {
  TQRShape& cadre = FDetail->Ajouter<TQRShape>(Nom + "_Cadre");
  cadre.PenColor = kCadre;
  cadre.Left = Gauche;
  cadre.Top = Haut;
  cadre.Width = Largeur;
  cadre.Height = Hauteur;
  TQRImage& image = FDetail->Ajouter<TQRImage>(Nom);
  image.Left = Gauche + 1;
  image.Top = Haut + 1;
  image.Width = Largeur - 2;
  image.Height = Hauteur - 2;
  return image;
}

// Searches the bands in order and returns the first match that really is a label; an element of
// another class under that name is passed over. The result is null for an unknown name, and
// callers in this file use it directly, so a label renamed in a constructor must be renamed in the
// filling code as well.
TQRLabel* TEditionTableauBordRevisionBase::Label(const std::string& Nom) const {
  for (const auto& b : QuickRepTableauBord.Bandes())
    if (auto* l = dynamic_cast<TQRLabel*>(b->Trouver(Nom))) return l;
  return nullptr;
}

TQRImage* TEditionTableauBordRevisionBase::Image(const std::string& Nom) const {
  for (const auto& b : QuickRepTableauBord.Bandes())
    if (auto* i = dynamic_cast<TQRImage*>(b->Trouver(Nom))) return i;
  return nullptr;
}

// ---- Page 1 ----------------------------------------------------------------------------------------------------

TFormEditionTableauBordRevision::TFormEditionTableauBordRevision() : TEditionTableauBordRevisionBase(1) {
  TQRBand& d = *FDetail;
  // A ring's block from X, Y mm: its title, its chart's frame and the two counts under it.
  const auto anneau = [&](const char* NomTitre, const char* Titre, const char* NomCadre, const char* NomCompte1,
                          const char* NomCompte2, double X, double Y) {
    // The two counts share the chart's width: 0 to 38 and 42 to 80 mm from X. The counts start 63
    // mm below Y, so a second block in the same column starts at 75 to clear them.
    Libelle(d, NomTitre, Titre, X, Y, 80, 11);
    Cadre(NomCadre, X, Y + 7, 80, 55);
    Libelle(d, NomCompte1, "0", X, Y + 63, 38);
    Libelle(d, NomCompte2, "0", X + 42, Y + 63, 38);
  };
  // Left column: the guide and the coherence controls.
  anneau("QRLabelTitreGuide", "Guide de révision", "QRImageChartGuideRev", "QRLabelGuideRev1", "QRLabelGuideRev2", 0, 0);
  anneau("QRLabelTitreCoherence", "Controle de cohérence", "QRImageChartCtrlCoherence", "QRLabelCtrlCoherence1",
         "QRLabelCtrlCoherence2", 0, 75);
  // Centre column: points in suspense, suspense accounts, information.
  Libelle(d, "QRLabelTitrePts", "Points en suspens", 95, 0, 85, 11);
  Libelle(d, "QRLabelPtsSuspens", "0", 95, 7, 20, 16);
  Libelle(d, "QRLabelTextePts", "points en suspens en attente d'intégration", 116, 10, 70);
  Libelle(d, "QRLabelTitreCptAtt", "Compte d'attente", 95, 22, 85, 11);
  Libelle(d, "QRLabelCptAttente", "0", 95, 29, 60, 16);
  Libelle(d, "QRLabelTexteCptAtt", "Compte d'attente mouvementé", 95, 38, 85);
  Libelle(d, "QRLabelTitreInfos", "Informations", 95, 48, 85, 11);
  const char* const infos[6][2] = {{"Journaux mouvementés", "QRLabelJrnxMvt"},   {"Nombre de comptes mouvementés", "QRLabelNbCptMvt"},
                                   {"Note de(s) comptes", "QRLabelNoteCompte"},  {"Note de(s) calcul", "QRLabelNoteCalcul"},
                                   {"Note(s) de synthèse", "QRLabelNoteSynthese"}, {"Note(s) de cycle", "QRLabelNoteCycle"}};
  // Rows are 6 mm apart, from 55 to 85 mm. The value takes the name from the table, which
  // AvantImpression looks up; its caption takes that name behind "QRLabelTexte" so that the two
  // stay distinct.
  for (int i = 0; i < 6; ++i) {
    Libelle(d, std::string("QRLabelTexte") + infos[i][1], infos[i][0], 95, 55 + 6 * i, 60);
    Libelle(d, infos[i][1], "0", 160, 55 + 6 * i, 25);
  }
  // Right column: entries and acquisitions.
  anneau("QRLabelTitreEcr", "Ecritures", "QRImageChartEcriture", "QRLabelEcr1", "QRLabelEcr2", 195, 0);
  anneau("QRLabelTitreAcq", "Acquisitions", "QRImageChartAcquisition", "QRLabelAcqui1", "QRLabelAcqui2", 195, 75);
}

// Only stores the figures and chart images. They reach the labels in AvantImpression, so this must
// be called before printing, and again to print newer figures.
void TFormEditionTableauBordRevision::Remplir(const TDonneesEditionAvancement& D) {
  JournauxMvt = D.JournauxMvt;
  NbCptMvt = D.NbCptMvt;
  NoteCompte = D.NoteCompte;
  NoteCalcul = D.NoteCalcul;
  NoteSynthese = D.NoteSynthese;
  NoteCycle = D.NoteCycle;
  CtrlCoherence1 = D.CtrlCoherence1;
  CtrlCoherence2 = D.CtrlCoherence2;
  GuideRev1 = D.GuideRev1;
  GuideRev2 = D.GuideRev2;
  ResteEcr1 = D.ResteEcr1;
  ResteEcr2 = D.ResteEcr2;
  ResteAcqui1 = D.ResteAcqui1;
  ResteAcqui2 = D.ResteAcqui2;
  PtsSuspens = D.PtsSuspens;
  CptAttente = D.CptAttente;
  BitMapGuideRev = D.BitMapGuideRev;
  BitMapCtrlCoherence = D.BitMapCtrlCoherence;
  BitMapEcriture = D.BitMapEcriture;
  BitMapAcquisitions = D.BitMapAcquisitions;
}

void TFormEditionTableauBordRevision::AvantImpression() {
  // Pairs each label with the address of its field, so the loop reads the values held at the time
  // of printing. A new figure needs three matching places: the label in the constructor, the copy
  // in Remplir and a pair here.
  const std::pair<const char*, const std::string*> valeurs[] = {
      {"QRLabelJrnxMvt", &JournauxMvt},       {"QRLabelNbCptMvt", &NbCptMvt},       {"QRLabelNoteCompte", &NoteCompte},
      {"QRLabelNoteCalcul", &NoteCalcul},     {"QRLabelNoteSynthese", &NoteSynthese}, {"QRLabelNoteCycle", &NoteCycle},
      {"QRLabelPtsSuspens", &PtsSuspens},     {"QRLabelCptAttente", &CptAttente},   {"QRLabelCtrlCoherence1", &CtrlCoherence1},
      {"QRLabelCtrlCoherence2", &CtrlCoherence2}, {"QRLabelGuideRev1", &GuideRev1}, {"QRLabelGuideRev2", &GuideRev2},
      {"QRLabelEcr1", &ResteEcr1},            {"QRLabelEcr2", &ResteEcr2},          {"QRLabelAcqui1", &ResteAcqui1},
      {"QRLabelAcqui2", &ResteAcqui2}};
  for (const auto& [nom, valeur] : valeurs) Label(nom)->Caption = *valeur;
  Image("QRImageChartGuideRev")->Picture = OctetsPNG(BitMapGuideRev);
  Image("QRImageChartCtrlCoherence")->Picture = OctetsPNG(BitMapCtrlCoherence);
  Image("QRImageChartAcquisition")->Picture = OctetsPNG(BitMapAcquisitions);
  Image("QRImageChartEcriture")->Picture = OctetsPNG(BitMapEcriture);
}

// ---- Page 2 ----------------------------------------------------------------------------------------------------

const std::vector<std::string>& TFormEditionTableauBordRevision_P2::NomsValeurs() {
  static const std::vector<std::string> noms{
      "QRLabelCA", "QRLabelCA2", "QRLabelCADiffPercent",
      "QRLabelResultat1", "QRLabelResultatCAN", "QRLabelResultat2", "QRLabelResultatCAMN1", "QRLabelResultatDiff", "QRLabelResultatDiffPercent",
      "QRLabelVA1", "QRLabelVACAN", "QRLabelVA2", "QRLabelVACANM1", "QRLabelDiffVA", "QRLabelVADiffPercent",
      "QRLabelMarges1", "QRLabelMargeCA", "QRLabelMarges2", "QRLabelMargeNM1CA", "QRLabelMargeProgress", "QRLabelMargesDiffPercent",
      "QRLabelEBE1", "QRLabelEBECAN", "QRLabelEBE2", "QRLabelEBECANM1", "QRLabelEBEDiff", "QRLabelEBEDiffPourcent",
      "QRLabelCapital1", "QRLabelCapital2", "QRLabelPrimeEmissionN", "QRLabelPrimeEmissionNM1", "QRLabelEcartReevalN",
      "QRLabelEcartReevalNM1", "QRLabelReserve1", "QRLabelReserve2", "QRLabelCPRANN", "QRLabelCPRANNM1", "QRLabelResultCP1",
      "QRLabelResultCP2", "QRLabelSubventionN", "QRLabelSubventionNM1", "QRLabelProvisionN", "QRLabelProvisionNM1",
      "QRLabelSommeCP1", "QRLabelSommeCP2"};
  return noms;
}

TFormEditionTableauBordRevision_P2::TFormEditionTableauBordRevision_P2() : TEditionTableauBordRevisionBase(2) {
  TQRBand& d = *FDetail;
  Libelle(d, "QRLabelTitreIndicateurs", "Indicateurs financiers", 0, 6, 100, 14);
  Libelle(d, "QRLabelTitreGeneral", "Général", 0, 14, 100, 13);
  Cadre("ChartEvolutionCA", 0, 22, 130, 70);
  const char* const titres[5] = {"Chiffre d'affaires :", "Bénéfice :", "Valeur ajoutée :", "Marge globale :", "EBE :"};
  const std::vector<std::string>& noms = NomsValeurs();
  // Turnover: three values; then four blocks of six; then equity.
  Libelle(d, "QRLabelTitreCA", titres[0], 0, 95, 40);
  Libelle(d, noms[0], "", 40, 95, 30);
  Libelle(d, "QRLabelTitreCANM1", "N-1", 75, 95, 10);
  Libelle(d, noms[1], "", 85, 95, 30);
  Libelle(d, noms[2], "", 118, 95, 15);
  for (int b = 0; b < 4; ++b) {
    const double haut = 104 + 12 * b;
    Libelle(d, "QRLabelTitreBloc" + std::to_string(b), titres[b + 1], 0, haut, 40);
    Libelle(d, noms[static_cast<size_t>(3 + 6 * b)], "", 40, haut, 30);
    Libelle(d, noms[static_cast<size_t>(4 + 6 * b)], "", 72, haut, 25);
    Libelle(d, "QRLabelTitreBlocNM1" + std::to_string(b), "N-1 :", 0, haut + 5, 10);
    for (int i = 2; i < 6; ++i) Libelle(d, noms[static_cast<size_t>(3 + 6 * b + i)], "", 12 + 30 * (i - 2), haut + 5, 28);
  }
  Libelle(d, "QRLabelTitreCapitaux", "Capitaux propres", 150, 14, 60, 13);
  Libelle(d, "QRLabelColN", "N", 215, 22, 30);
  Libelle(d, "QRLabelColNM1", "N - 1", 247, 22, 30);
  const char* const lignes[9] = {"Capital social ou ind.", "Primes liées au capital", "Ecarts de réévaluation",
                                 "Réserves",               "Report à nouveau",        "Résultat de l'exercice",
                                 "Subvention d'invest.",   "Provision réglementées",  "Total"};
  for (int i = 0; i < 9; ++i) {
    // Row i takes names 27 + 2i for N and 28 + 2i for N-1. Row 4, "Report à nouveau", is at 57 mm
    // with names 35 and 36, "QRLabelCPRANN" and "QRLabelCPRANNM1".
    const double haut = 29 + 7 * i;
    Libelle(d, "QRLabelTitreCP" + std::to_string(i), lignes[i], 150, haut, 60);
    Libelle(d, noms[static_cast<size_t>(27 + 2 * i)], "", 215, haut, 30);
    Libelle(d, noms[static_cast<size_t>(28 + 2 * i)], "", 247, haut, 30);
  }
}

void TFormEditionTableauBordRevision_P2::PreparerDonneesEdition(TFormTableauDeBordRevision& Fenetre) {
  // The frame is preloaded when absent, then asked for again, because the first answer was null.
  // If there is still none, the page keeps the captions and picture it had.
  if (!Fenetre.PFrameIndicateur()) Fenetre.PrechargementTableauBordRevision();
  TFrameFinanciersSynthetiques* frame = Fenetre.PFrameIndicateur();
  if (!frame) return;
  if (TWidgetGraphique* c = frame->Chart("ChartEvolutionCA")) Image("ChartEvolutionCA")->Picture = OctetsPNG(c->Image());
  for (const std::string& nom : NomsValeurs()) {
    // The source label has the same name without "QR": "QRLabelVA1" is read from "LabelVA1". The
    // two tests below cover the names that do not follow this rule. The displayed text is copied
    // as it stands, formatting included, and a label the frame does not have leaves the caption
    // unchanged.
    std::string source = nom.substr(2);  // "QRLabelX" -> "LabelX"
    if (nom == "QRLabelCA") source = "LabelCA1";
    if (nom == "QRLabelResultatCAMN1") source = "LabelResultatCANM1";
    if (QLabel* l = frame->Label(source.c_str())) Label(nom)->Caption = l->text().toStdString();
  }
}

// ---- Page 3 ----------------------------------------------------------------------------------------------------

namespace {
// The position in this table decides the place on the page: the first four form the upper row, the
// N-1 charts the lower one. The names are those of the frame's charts.
const char* const kGraphiquesP3[8] = {"ChartEvoCaChPrN", "ChartProduitsN", "ChartChargeN", "ChartEvoChargeN",
                                      "ChartEvoCaChPrN1", "ChartProduitsN1", "ChartChargeN1", "ChartEvoChargeN1"};
}

TFormEditionTableauBordRevision_P3::TFormEditionTableauBordRevision_P3() : TEditionTableauBordRevisionBase(3) {
  TQRBand& d = *FDetail;
  Libelle(d, "QRLabelTitreIndicateurs", "Indicateurs financiers", 0, 6, 100, 14);
  Libelle(d, "QRLabelTitreChargesProduits", "Charges et produits", 0, 14, 100, 13);
  Libelle(d, "QRLabelTitreN1", "Exercice N-1", 0, 88, 100, 11);
  // Four columns of 69.25 mm fill the 277 mm, and frames of 68 leave a gap of 1.25. Index 5 gives
  // column 1 of the lower row, at (69.25, 95). The upper frames end at 84, which leaves room for
  // the N-1 title at 88.
  for (int i = 0; i < 8; ++i) Cadre(std::string("QRImage") + kGraphiquesP3[i], 69.25 * (i % 4), i < 4 ? 22 : 95, 68, 62);
}

void TFormEditionTableauBordRevision_P3::PreparerDonneesEdition(TFormTableauDeBordRevision& Fenetre) {
  if (!Fenetre.PFrameIndicateur()) Fenetre.PrechargementTableauBordRevision();
  TFrameFinanciersSynthetiques* frame = Fenetre.PFrameIndicateur();
  if (!frame) return;
  // The printed image has the chart's name behind "QRImage", the prefix given in the constructor.
  // A chart the frame does not have leaves its image as it was.
  for (const char* nom : kGraphiquesP3)
    if (TWidgetGraphique* c = frame->Chart(nom)) Image(std::string("QRImage") + nom)->Picture = OctetsPNG(c->Image());
}

// ---- The registered editions -------------------------------------------------------------------------------------

namespace {
TFormTableauDeBordRevision* FenetreTableauDeBord() {
  // The cast gives null when there is no window or when it is of another class, so callers test a
  // single condition.
  return qobject_cast<TFormTableauDeBordRevision*>(FenetreParClasse("TFormTableauDeBordRevision"));
}
}  // namespace

void TIQRTableauBordRevisionBase::Preparer() {
  TFormTableauDeBordRevision* f = FenetreTableauDeBord();
  if (!f) return;
  // Page 2 needs only the financial frame; pages 1 and 3 go through the general loading of the
  // display. Page 3 gets the financial frame in its own PreparerDonneesEdition when it is absent.
  if (Page() == 2)
    f->ChargerFrameFinancier(false);
  else
    f->ChargementAffichage();
}

TQuickRep* TIQRTableauBordRevisionBase::QuickRep() const {
  TFormTableauDeBordRevision* f = qobject_cast<TFormTableauDeBordRevision*>(FenetreExistante("TFormTableauDeBordRevision"));
  if (!f) return nullptr;
  // Called before each access to a page, here and in Executer. Executer fills a page and then
  // comes back through this method, so CreerEditions has to keep editions that already exist, or
  // the filled values would be lost. The pointer returned is to a report inside the window's
  // edition and must not outlive it.
  f->CreerEditions();
  switch (Page()) {
    case 1: return &f->EditionPage1()->QuickRepTableauBord;
    case 2: return &f->EditionPage2()->QuickRepTableauBord;
    default: return &f->EditionPage3()->QuickRepTableauBord;
  }
}

void TIQRTableauBordRevisionBase::Executer() {
  // Cleared before the window is looked up, so that a run without a window leaves no pages from an
  // earlier run.
  FPages.clear();
  TFormTableauDeBordRevision* f = qobject_cast<TFormTableauDeBordRevision*>(FenetreExistante("TFormTableauDeBordRevision"));
  if (!f) return;
  f->CreerEditions();
  // Filling comes before PagesQuickRep, which works from the report's current content. Page 1 has
  // no step here, as its values come from Remplir.
  if (Page() == 2) f->EditionPage2()->PreparerDonneesEdition(*f);
  if (Page() == 3) f->EditionPage3()->PreparerDonneesEdition(*f);
  if (TQuickRep* q = QuickRep()) FPages = PagesQuickRep(*q);
}

// Associates each class name with a function that makes a new edition object on each call and
// gives its ownership to the caller. The names are lookup keys, so renaming a class does not allow
// changing its string, and registration must precede the first request for one of them.
void EnregistrerEditionsTableauBordRevision() {
  EnregistrerClasseIntegrationQR("TIQRTableauBordRevision", [] { return std::make_unique<TIQRTableauBordRevision>(); });
  EnregistrerClasseIntegrationQR("TIQRTableauBordRevision2", [] { return std::make_unique<TIQRTableauBordRevision2>(); });
  EnregistrerClasseIntegrationQR("TIQRTableauBordRevision3", [] { return std::make_unique<TIQRTableauBordRevision3>(); });
}

}  // namespace kel
