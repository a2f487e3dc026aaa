// The notes lists print, its chooser and its registered editions (see F_ListeNotes.h).
#include "revision/dashboard/qt/F_ListeNotes.h"

#include <QBuffer>
#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/memtable/MemTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/UtilitairesSaisie.h"
#include "dossier/context/ContexteDossier.h"
#include "entries/forms/qt/F_SelectionCompte.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELCodes.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "reports/qt/ImpressionVREQt.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "revision/dashboard/qt/OutilsTableauDeBordQt.h"
#include "revision/guide/GuideRevision.h"
#include "revision/qt/BandesRevision.h"
#include "revision/qt/BoutonsSelectionRevision.h"
#include "ui/TAttente.h"
#include "ui/qt/SaisieDatesQt.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/DataModuleTheme.h"
#include "ui/qt/Selection.h"

namespace kel {

namespace {

// The two windows are single shared instances reached through FormListeNotes() and
// FormChoixListeNote(). The chooser and the registered editions therefore work on the same print
// form, with its Options, ListeCompte and loaded blocks. Each destructor puts its pointer back to
// null.
TFormListeNotes* VariableListeNotes = nullptr;
TFormChoixListeNote* VariableChoixListeNote = nullptr;

QString QL(const std::string& s) { return QString::fromStdString(s); }
std::string SL(const QString& s) { return s.toStdString(); }

// Adds one control to a band and fills in its geometry, font and alignment. The height follows
// from the font size: 14 and above gives 7, 10 to 13 gives 5, smaller gives 4, so the size 8 used
// for most columns is 4 high. Italic is assigned after bold and replaces it, so passing both flags
// gives italic alone.
template <typename T>
T& PlacerLN(TQRCustomBand& Bande, const std::string& Nom, double Gauche, double Haut, double Largeur, int Taille,
            TAlignementTexte Alignement = taGauche, bool Gras = false, bool Italique = false) {
  auto& l = Bande.Ajouter<T>(Nom);
  l.Left = Gauche, l.Top = Haut, l.Width = Largeur, l.Height = Taille >= 14 ? 7 : Taille >= 10 ? 5 : 4;
  l.Alignment = Alignement;
  l.Font.Taille = Taille;
  if (Gras) l.Font.Style = fsGras;
  if (Italique) l.Font.Style = fsItalique;
  return l;
}

// A theme icon as a PNG picture; empty (nothing printed) when the theme has no such icon.
std::string IconeNote(int Index) {
  const TSVGIconImageCollection& c = DataModuleTheme().SVGIconImageCollection();
  if (!c.IndiceValide(Index)) return {};
  // The byte array is declared before the buffer that writes into it, so it outlives the buffer.
  // The result is binary PNG data carried in a std::string: it can contain zero bytes and must not
  // be handled as a C string.
  QByteArray png;
  QBuffer tampon(&png);
  tampon.open(QIODevice::WriteOnly);
  c.Rendre(Index, 32, 32).save(&tampon, "PNG");
  return png.toStdString();
}

// A zero amount prints as an empty cell, so a ledger line with a debit of 120 and a credit of 0
// shows a figure in the debit column only.
std::string MontantGL(double V) { return V == 0 ? std::string() : KELFormater::Nombre(Currency::DepuisDouble(V), ktcMonnetaire); }

}  // namespace

TFormListeNotes& FormListeNotes() {
  CreerFiches().CreerFiche(VariableListeNotes);
  return *VariableListeNotes;
}

TFormChoixListeNote& FormChoixListeNote() {
  CreerFiches().CreerFiche(VariableChoixListeNote);
  return *VariableChoixListeNote;
}

// ---- The print ---------------------------------------------------------------------------------------------------

TFormListeNotes::TFormListeNotes(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormListeNotes");
  FctCode = "CENT";
  // The bands are built once, here. The closures installed by Construire read Options and the
  // current block when the report runs, which is why both may still change after construction.
  Construire();
  DefinirQuickRep(QuickRepListeNotes);
}

TFormListeNotes::~TFormListeNotes() {
  // The pointer is cleared only by the instance it designates; destroying another TFormListeNotes
  // leaves the shared one registered. TFormChoixListeNote::done relies on this null to know
  // whether there is a print form to empty.
  if (VariableListeNotes == this) VariableListeNotes = nullptr;
}

// Gives the block being printed. Before the first record (FIndex at -1) and past the last one it
// returns a static empty block, so expressions evaluated at those moments yield empty text instead
// of indexing outside FBlocs. The reference is into FBlocs and no longer holds once Charger has
// replaced the vector.
const TBlocListeNotes& TFormListeNotes::Bloc() const {
  static const TBlocListeNotes vide;
  if (FIndex < 0 || static_cast<size_t>(FIndex) >= FBlocs.size()) return vide;
  return FBlocs[static_cast<size_t>(FIndex)];
}

void TFormListeNotes::Construire() {
  TQuickRep& r = QuickRepListeNotes;
  r.Name = "QuickRepListeNotes";
  r.ReportTitle = "Edition des notes de révision";
  r.PrintIfEmpty = false;
  // Runs at the start of each run of the report. Rewinding FIndex lets the same loaded blocks be
  // printed again without another Charger, and the captions are computed here because Options is
  // filled in long after Construire has placed the labels.
  r.BeforePrint = [this](TQuickRep&) {
    FIndex = -1;
    FTitre->Caption = TitreListeNotes(Options);
    FPeriode->Caption = PeriodeListeNotes(Options);
    FMonnaie->Caption = MonnaieListeNotes();
    FCabinet->Caption = RaisonSocialeCabinet();
    FDossier->Caption = Format(" %s - %s", RepertoireDossierEnCours(), NomDossier());
  };
  // The loops: inventory, computed notes, suspense, notes, permanent notes, ledger.
  std::array<TQRLoopBand*, 6>& boucles = FBoucles;
  // Advances to the next block and sets how many times each loop band prints for it. With three
  // blocks the calls move FIndex to 0, 1 and 2 with Encore true, then to 3 with Encore false. The
  // captured r refers to the member report, not to a local object, so it remains valid after
  // Construire returns.
  r.OnNeedData = [this, &r](TQuickRep&, bool& Encore) {
    // This name hides the outer local on purpose of lifetime: the closure goes through this to the
    // member array, whose pointers are filled in further down, before any report runs.
    auto* boucles = &FBoucles;
    ++FIndex;
    Encore = static_cast<size_t>(FIndex) < FBlocs.size();
    if (!Encore) return;
    const TBlocListeNotes& b = Bloc();
    // The page break is asked for before the block's own bands are printed, so the new block opens
    // the new page.
    if (b.NouvellePage) r.NewPage();
    // A cycle-note row has no section of its own: every count is its own, never the previous account's.
    const bool notes = b.LigneCompte;
    (*boucles)[0]->PrintCount = notes ? static_cast<int>(b.Inventaire.size()) : 0;
    (*boucles)[1]->PrintCount = notes ? static_cast<int>(b.Calculs.size()) : 0;
    (*boucles)[2]->PrintCount = notes ? static_cast<int>(b.Suspens.size()) : 0;
    (*boucles)[3]->PrintCount = notes ? static_cast<int>(b.Notes.size()) : 0;
    (*boucles)[4]->PrintCount = notes ? static_cast<int>(b.Permanentes.size()) : 0;
    (*boucles)[5]->PrintCount = notes ? static_cast<int>(b.GrandLivre.size()) : 0;
  };

  auto& entete = r.AjouterBande(TQRBandType::rbPageHeader, "PageHeaderBand");
  entete.Height = 44;
  FTitre = &PlacerLN<TQRLabel>(entete, "QRLabelTitre", 0, 2, 190, 14, taCentre, true);
  FPeriode = &PlacerLN<TQRLabel>(entete, "QRLabelPeriode", 0, 10, 190, 10, taCentre);
  auto& cycle = PlacerLN<TQRExpr>(entete, "QRLabelCycle", 0, 16, 120, 10);
  // The header is evaluated page by page and shows the cycle of the block current at that moment.
  // It stays blank in account mode, and also while FIndex is still -1, when there is no current
  // block.
  cycle.Expression = [this] { return Options.ModeCompte || FIndex < 0 ? std::string() : LigneCycleListeNotes(Bloc().Cycle); };
  FMonnaie = &PlacerLN<TQRLabel>(entete, "QRLabelMonnaie", 130, 16, 60, 10, taDroite);
  FDossier = &PlacerLN<TQRLabel>(entete, "QRLabelDossier", 0, 22, 190, 10);
  PlacerLN<TQRLabel>(entete, "QRLabelTitreCompte", 0, 29, 25, 8, taGauche, true).Caption = "N° Compte";
  PlacerLN<TQRLabel>(entete, "QRLabelTitreLibelle", 26, 29, 60, 8, taGauche, true).Caption = "Libellé du compte";
  PlacerLN<TQRLabel>(entete, "QRLabelTitreSoldeN", 90, 29, 24, 8, taDroite, true).Caption = "Solde N";
  PlacerLN<TQRLabel>(entete, "QRLabelTitreSoldeN1", 116, 29, 24, 8, taDroite, true).Caption = "Solde N-1";
  PlacerLN<TQRLabel>(entete, "QRLabelTitreEcart", 142, 29, 20, 8, taDroite, true).Caption = "Ecart %";
  PlacerLN<TQRLabel>(entete, "QRLabelTitreRev", 166, 29, 24, 8, taCentre, true).Caption = "Rev./SRev.";
  PlacerLN<TQRLabel>(entete, "QRLabelTitreEcriture", 26, 34, 60, 8, taGauche, false, true).Caption = "Libellé de l'écriture";
  PlacerLN<TQRLabel>(entete, "QRLabelTitrePiece", 90, 34, 24, 8, taGauche, false, true).Caption = "Pièce";
  PlacerLN<TQRLabel>(entete, "QRLabelTitreDebCre", 116, 34, 24, 8, taDroite, false, true).Caption = "Débit/Crédit";
  PlacerLN<TQRLabel>(entete, "QRLabelTitreNote", 26, 39, 60, 8, taGauche, true).Caption = "Note";

  auto& pied = r.AjouterBande(TQRBandType::rbPageFooter, "PageFooterBand");
  pied.Height = 8;
  FCabinet = &PlacerLN<TQRLabel>(pied, "QRLabelNomCabinet", 0, 2, 80, 10);
  DatePagePiedRevision(pied, 5, 10);

  auto& groupeCycle = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupCycle");
  groupeCycle.Height = 6;
  // A change of this value between two consecutive blocks opens a new cycle group, so the blocks
  // have to arrive sorted by cycle for each cycle to have a single heading.
  groupeCycle.Expression = [this] { return Bloc().Cycle; };
  PlacerLN<TQRLabel>(groupeCycle, "QRLabelNoteCycle", 0, 1, 30, 8, taGauche, true).Caption = "Note du cycle ";
  auto& noteCycle = PlacerLN<TQRExpr>(groupeCycle, "QRMemoNoteCycle", 31, 1, 159, 8);
  noteCycle.WordWrap = true;
  noteCycle.AutoStretch = true;
  noteCycle.Expression = [this] { return Bloc().NoteCycle; };
  // The cycle's note needs three things at once: the option on, a list by cycle and a note that is
  // not empty. Otherwise the whole band is dropped, its caption included.
  groupeCycle.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) {
    Imprimer = Options.AffichageNoteCycle && !Options.ModeCompte && !Bloc().NoteCycle.empty();
  };

  auto& groupe = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupCompte");
  // The account header prints nothing itself. It exists to detect the change of account and to
  // carry the footer that draws the closing rule.
  groupe.Height = 0;
  // The category comes before the code so that the same code under two categories counts as two
  // groups.
  groupe.Expression = [this] { return Bloc().Categorie + Bloc().Compte; };
  auto& finGroupe = r.AjouterBande(TQRBandType::rbGroupFooter, "QRBandFinCompte");
  finGroupe.Height = 2;
  auto& trait = finGroupe.Ajouter<TQRShape>("QRShapeFinCompte");
  trait.Shape = TQRShapeType::qrsHorLine;
  trait.Left = 0, trait.Top = 1, trait.Width = 190, trait.Height = 0.3;
  groupe.FooterBand = &finGroupe;
  // A block that only carries a cycle's note has no account line, so neither the rule here nor the
  // detail line below is printed for it.
  finGroupe.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) { Imprimer = Bloc().LigneCompte; };

  auto& detail = r.AjouterBande(TQRBandType::rbDetail, "DetailBand");
  detail.Height = 5;
  PlacerLN<TQRExpr>(detail, "QRDBTextCompte", 0, 0.5, 25, 8, taGauche, true).Expression = [this] { return Bloc().Compte; };
  PlacerLN<TQRExpr>(detail, "QRDBTextLibelle", 26, 0.5, 62, 8).Expression = [this] { return Bloc().Libelle; };
  PlacerLN<TQRExpr>(detail, "QRLabelSoldeN", 90, 0.5, 24, 8, taDroite).Expression = [this] { return Bloc().SoldeN; };
  PlacerLN<TQRExpr>(detail, "QRLabelSoldeN1", 116, 0.5, 24, 8, taDroite).Expression = [this] { return Bloc().SoldeN1; };
  PlacerLN<TQRExpr>(detail, "QRLabelEcart", 142, 0.5, 20, 8, taDroite).Expression = [this] { return Bloc().Ecart; };
  // Joins the two marks: revised only gives "R", revised and supervised gives "R/S", supervised
  // only gives "/S", and neither leaves the cell empty.
  PlacerLN<TQRExpr>(detail, "QRLabelRev", 166, 0.5, 24, 8, taCentre).Expression = [this] {
    return std::string(Bloc().Revise ? "R" : "") + (Bloc().Supervise ? "/S" : "");
  };
  detail.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) { Imprimer = Bloc().LigneCompte; };

  // The documents band hangs from the detail and the client's note from the documents band, which
  // sets their order under the account line. Each has its own print condition, so either can be
  // absent without leaving a gap.
  auto& documents = r.AjouterEnfant(detail, "ChildBandDocuments");
  documents.Height = 4;
  auto& memoDocs = PlacerLN<TQRExpr>(documents, "QRMemoDocuments", 26, 0, 164, 8);
  memoDocs.WordWrap = memoDocs.AutoStretch = true;
  memoDocs.Expression = [this] {
    std::string t = Bloc().Documents;
    // Only one final line break is removed. Left in place, it would add an empty last line to a
    // memo that stretches with its text.
    if (!t.empty() && t.back() == '\n') t.pop_back();
    return t;
  };
  documents.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) { Imprimer = Bloc().LigneCompte && !Bloc().Documents.empty(); };
  auto& client = r.AjouterEnfant(documents, "ChildBandNoteClient");
  client.Height = 4;
  PlacerLN<TQRLabel>(client, "QRLabelNoteClient", 0, 0, 25, 8, taGauche, true).Caption = "Note client";
  auto& memoClient = PlacerLN<TQRExpr>(client, "QRMemoNoteClient", 26, 0, 164, 8);
  memoClient.WordWrap = memoClient.AutoStretch = true;
  memoClient.Expression = [this] { return Bloc().NoteClient; };
  client.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) { Imprimer = Bloc().LigneCompte && !Bloc().NoteClient.empty(); };

  // The inventory lines and the balance after them.
  auto& inventaire = r.AjouterBande<TQRLoopBand>(TQRBandType::rbSubDetail, "QRLoopBandInventaire");
  inventaire.Height = 4;
  inventaire.PrintIfEmpty = false;
  // The slot number ties the band to its list in OnNeedData: 0 inventory, 1 computed notes, 2
  // suspense, 3 notes, 4 permanent notes, 5 ledger. Swapping two slots would give a band the count
  // of another list, and its accessor could then index past the end of its own.
  boucles[0] = &inventaire;
  // RecordNumber counts from 1, so record 1 reads element 0; the lower limit of 0 covers an
  // evaluation made before the first record. The list must hold at least one line when this is
  // called, and the band's PrintCount is zero when it does not.
  const auto ligneInv = [this, &inventaire]() -> const TInventaireListeNotes& {
    return Bloc().Inventaire[static_cast<size_t>(std::max(inventaire.RecordNumber() - 1, 0))];
  };
  PlacerLN<TQRExpr>(inventaire, "QRLabelLibInv", 26, 0.3, 62, 8, taGauche, false, true).Expression = [ligneInv] { return ligneInv().Libelle; };
  PlacerLN<TQRExpr>(inventaire, "QRLabelPieceInv", 90, 0.3, 24, 8, taGauche, false, true).Expression = [ligneInv] { return ligneInv().Piece; };
  PlacerLN<TQRExpr>(inventaire, "QRLabelMtInv", 116, 0.3, 24, 8, taDroite, false, true).Expression = [ligneInv] { return ligneInv().Montant; };
  auto& apres = r.AjouterBande(TQRBandType::rbGroupFooter, "ChildBandSoldeApresInventaire");
  apres.Height = 5;
  // As the footer of the inventory loop, the balance after inventory comes once, after the last
  // inventory line, rather than once per line.
  inventaire.FooterBand = &apres;
  PlacerLN<TQRLabel>(apres, "QRLabelSoldeApres", 26, 0.5, 62, 8, taGauche, true).Caption = "Solde après inventaire";
  PlacerLN<TQRExpr>(apres, "QRLabelSoldeApresN", 90, 0.5, 24, 8, taDroite, true).Expression = [this] { return Bloc().SoldeApresN; };
  PlacerLN<TQRExpr>(apres, "QRLabelSoldeApresN1", 116, 0.5, 24, 8, taDroite, true).Expression = [this] { return Bloc().SoldeApresN1; };
  PlacerLN<TQRExpr>(apres, "QRLabelEcartApres", 142, 0.5, 20, 8, taDroite, true).Expression = [this] { return Bloc().EcartApres; };

  // The four note sections, each under its heading.
  using TListeNotesBloc = std::vector<TNoteListeNotes> TBlocListeNotes::*;
  // Builds one note section, heading and loop band, and returns the loop so that the caller can
  // store it in its slot. Calcul adds the amount column and narrows the text to make room: the
  // text then ends at 26 + 88 = 114, before the amounts at 116, against 26 + 114 = 140 otherwise,
  // before the category at 142.
  const auto section = [this, &r](const std::string& Nom, const char* Titre, TListeNotesBloc Liste, bool Calcul) -> TQRLoopBand& {
    auto& boucle = r.AjouterBande<TQRLoopBand>(TQRBandType::rbSubDetail, "QRLoopBand" + Nom);
    boucle.Height = 4.5;
    boucle.PrintIfEmpty = false;
    auto& titre = r.AjouterBande(TQRBandType::rbGroupHeader, "QRBandTitre" + Nom);
    titre.Height = 5;
    boucle.HeaderBand = &titre;
    PlacerLN<TQRLabel>(titre, "QRLabelTitre" + Nom, 26, 1, 80, 8, taGauche, true).Caption = Titre;
    // Liste is captured by value because it is a parameter that ends with the call, while boucle
    // refers to a band of the report and is captured by reference. The index follows the same rule
    // as for the inventory lines.
    const auto note = [this, &boucle, Liste]() -> const TNoteListeNotes& {
      return (Bloc().*Liste)[static_cast<size_t>(std::max(boucle.RecordNumber() - 1, 0))];
    };
    auto& texte = PlacerLN<TQRExpr>(boucle, "QRMemoTexte" + Nom, 26, 0.3, Calcul ? 88 : 114, 8);
    texte.WordWrap = texte.AutoStretch = true;
    texte.Expression = [note] { return note().Texte; };
    if (Calcul) PlacerLN<TQRExpr>(boucle, "QRLabelMontant" + Nom, 116, 0.3, 24, 8, taDroite).Expression = [note] { return note().Montant; };
    PlacerLN<TQRExpr>(boucle, "QRLabelCategorie" + Nom, 142, 0.3, 20, 7).Expression = [note] { return note().Categorie; };
    // The note's state (point in suspense, permanent note, other) and, for a settled note, the settled mark.
    auto& etat = boucle.Ajouter<TQRImage>("QRImageEtat" + Nom);
    etat.Left = 162.5, etat.Top = 0.3, etat.Width = 3.5, etat.Height = 3.5;
    PlacerLN<TQRExpr>(boucle, "QRLabelStatut" + Nom, 166.5, 0.3, 19, 7).Expression = [note] { return note().Statut; };
    auto& regle = boucle.Ajouter<TQRImage>("QRImageRegle" + Nom);
    regle.Left = 186.5, regle.Top = 0.3, regle.Width = 3.5, regle.Height = 3.5;
    boucle.BeforePrint = [note, &etat, &regle](TQRCustomBand&, bool&) {
      const TNoteListeNotes& n = note();
      // A settled note takes the general icon whatever its kind: a settled point in suspense gets
      // 406 here and 409 next to it, while an open one gets 407 and no second icon. An open note
      // flagged both Sus and Per shows as a point in suspense, because that test comes first.
      etat.Picture = IconeNote(n.Sus && !n.Reg ? 407 : n.Per && !n.Reg ? 408 : 406);
      // The image control is the same for each line of the band, so it is emptied explicitly;
      // otherwise the mark of a settled note would remain on the open notes that follow.
      regle.Picture = n.Reg ? IconeNote(409) : std::string();
    };
    return boucle;
  };
  auto& calculs = section("NoteCalcul", "Note de calcul (N)", &TBlocListeNotes::Calculs, true);
  boucles[1] = &calculs;
  auto& total = r.AjouterBande(TQRBandType::rbGroupFooter, "ChildBandTotal");
  total.Height = 5;
  calculs.FooterBand = &total;
  PlacerLN<TQRLabel>(total, "QRLabelTotal", 90, 0.5, 24, 8, taDroite, true).Caption = "TOTAL";
  PlacerLN<TQRExpr>(total, "QRLabelMontantTotal", 116, 0.5, 24, 8, taDroite, true).Expression = [this] { return Bloc().Total; };
  // The total belongs to the computed notes' loop as its footer, but the block itself decides
  // whether it is shown.
  total.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) { Imprimer = Bloc().AfficherTotal; };
  boucles[2] = &section("Suspens", "Point en suspens (N)", &TBlocListeNotes::Suspens, false);
  boucles[3] = &section("Note", "Note (N)", &TBlocListeNotes::Notes, false);
  boucles[4] = &section("Permanente", "Note permanente  (N)", &TBlocListeNotes::Permanentes, false);

  auto& gl = r.AjouterBande<TQRLoopBand>(TQRBandType::rbSubDetail, "QRLoopBandGL");
  gl.Height = 4;
  gl.PrintIfEmpty = false;
  boucles[5] = &gl;
  auto& titreGL = r.AjouterBande(TQRBandType::rbGroupHeader, "QRBandTitreGL");
  titreGL.Height = 5;
  gl.HeaderBand = &titreGL;
  PlacerLN<TQRLabel>(titreGL, "QRLabelGrandLivre", 26, 1, 40, 8, taGauche, true).Caption = "Grand Livre";
  const auto ligne = [this, &gl]() -> const TLigneGLPtSuspens& {
    return Bloc().GrandLivre[static_cast<size_t>(std::max(gl.RecordNumber() - 1, 0))];
  };
  auto& legende = PlacerLN<TQRLabel>(gl, "QRLabelLegendeGL", 0, 0.3, 24, 7);
  PlacerLN<TQRExpr>(gl, "QRLabelDateGL", 26, 0.3, 16, 7).Expression = [ligne] { return KELFormater::Date(ligne().Date); };
  PlacerLN<TQRExpr>(gl, "QRLabelPieceGL", 43, 0.3, 18, 7).Expression = [ligne] { return ligne().Piece; };
  PlacerLN<TQRExpr>(gl, "QRLabelJournalGL", 62, 0.3, 8, 7).Expression = [ligne] { return ligne().Journal; };
  PlacerLN<TQRExpr>(gl, "QRLabelLibGL", 71, 0.3, 44, 7).Expression = [ligne] { return ligne().Libelle; };
  PlacerLN<TQRExpr>(gl, "QRLabelDebitGL", 116, 0.3, 24, 7, taDroite).Expression = [ligne] { return MontantGL(ligne().Debit); };
  PlacerLN<TQRExpr>(gl, "QRLabelCreditGL", 142, 0.3, 20, 7, taDroite).Expression = [ligne] { return MontantGL(ligne().Credit); };
  // The legend in the left margin is written on the first ledger line of the account and blanked
  // on the following ones, since the label is reused from line to line.
  gl.BeforePrint = [&gl, &legende](TQRCustomBand&, bool&) { legende.Caption = gl.RecordNumber() == 1 ? "GRAND LIVRE" : ""; };
}

// Replaces the blocks with those read for the current RequeteNOTE, Options, ListeCompte and
// Filtre, so these four must be set beforehand. Returns false when nothing matches the selection;
// no message is shown at this level.
bool TFormListeNotes::Charger() {
  FBlocs = LireListeNotes(RequeteNOTE, Options, ListeCompte, Filtre);
  FIndex = -1;
  return !FBlocs.empty();
}

// Loads the blocks and, unless the destination is diNeant, either says that there is nothing to
// print or opens the preview. With diNeant nothing is displayed and the caller prints later, so
// the return value is its only sign of an empty result.
bool TFormListeNotes::LancerEdition(TDestinationImpression TypeLancement) {
  const bool lignes = Charger();
  if (TypeLancement != diNeant) {
    if (!lignes)
      KelMessageDlg::Afficher("Il n'y a aucune donnée à imprimer pour cette sélection.", mtInformation, mbOKSeul);
    else
      PrevisualiserModal();
    // The cycle notes are shown by default, so the option is restored once the preview has closed.
    // With diNeant it is left alone because the report has yet to read it;
    // TIQRListeNotes::Executer restores it after printing.
    Options.AffichageNoteCycle = true;
  }
  return lignes;
}

// ---- The chooser -------------------------------------------------------------------------------------------------

TFormChoixListeNote::TFormChoixListeNote(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormChoixListeNote");
  setWindowTitle("Edition des notes des comptes");
  auto* racine = new QVBoxLayout(this);
  auto* modes = new QHBoxLayout();
  RadioComptes = new QRadioButton("Comptes", this);
  RadioCycles = new QRadioButton("Cycles", this);
  auto* groupeModes = new QButtonGroup(this);
  groupeModes->addButton(RadioComptes), groupeModes->addButton(RadioCycles);
  modes->addWidget(RadioComptes), modes->addWidget(RadioCycles);
  racine->addLayout(modes);
  // The connection is to clicked, which setChecked does not emit. Code that selects a mode itself,
  // such as the constructor and Initialiser, must therefore call ModeClick afterwards.
  connect(RadioComptes, &QRadioButton::clicked, this, [this] { ModeClick(); });
  connect(RadioCycles, &QRadioButton::clicked, this, [this] { ModeClick(); });

  auto* edition = new QGroupBox(" Edition par :   ", this);
  auto* le = new QVBoxLayout(edition);
  static const char* const Titres[3] = {"    Clients ", "    Fournisseurs ", "    Généraux "};
  for (int i = 0; i < 3; ++i) {
    // The index means the same thing throughout the window: 0 clients, 1 suppliers, 2 general
    // accounts. The default ranges, the document mask codes, the category letters and
    // TSelectionListeNotes::Genres are all read with it, so the order of the titles cannot change
    // alone.
    TGenre& g = Genres[static_cast<size_t>(i)];
    g.Groupe = new QGroupBox(QString::fromUtf8(Titres[i]), edition);
    auto* grille = new QGridLayout(g.Groupe);
    g.Coche = new QCheckBox(g.Groupe);
    auto* type = new QGroupBox("Type de sélection  ", g.Groupe);
    auto* lt = new QHBoxLayout(type);
    g.Borne = new QRadioButton("Borne", type);
    g.Liste = new QRadioButton("Liste", type);
    lt->addWidget(g.Borne), lt->addWidget(g.Liste);
    auto* mode = new QButtonGroup(g.Groupe);
    mode->addButton(g.Borne), mode->addButton(g.Liste);
    g.LabelDebut = new QLabel(QString::fromUtf8("Début"), g.Groupe);
    g.LabelFin = new QLabel("Fin", g.Groupe);
    g.Debut = new QLineEdit(g.Groupe);
    g.Fin = new QLineEdit(g.Groupe);
    g.BoutonDebut = new QPushButton("...", g.Groupe);
    g.BoutonFin = new QPushButton("...", g.Groupe);
    g.Memo = new QPlainTextEdit(g.Groupe);
    // The memo only displays the list of accounts. ChoisirListe writes it together with Comptes,
    // and Selection() reads Comptes, so text typed here would have no effect on the edition.
    g.Memo->setReadOnly(true);
    g.Memo->setVisible(false);
    g.Debut->setMaxLength(13), g.Fin->setMaxLength(13);
    grille->addWidget(g.Coche, 0, 0), grille->addWidget(type, 0, 1, 1, 3);
    grille->addWidget(g.LabelDebut, 1, 0), grille->addWidget(g.Debut, 1, 1), grille->addWidget(g.BoutonDebut, 1, 2);
    grille->addWidget(g.LabelFin, 2, 0), grille->addWidget(g.Fin, 2, 1), grille->addWidget(g.BoutonFin, 2, 2);
    grille->addWidget(g.Memo, 1, 3, 2, 1);
    le->addWidget(g.Groupe);
    connect(g.Coche, &QCheckBox::clicked, this, [this, i] { CocheClick(i); });
    for (QRadioButton* b : {g.Borne, g.Liste}) connect(b, &QRadioButton::clicked, this, [this, i] { TypeSelectionClick(i); });
    connect(g.BoutonDebut, &QPushButton::clicked, this, [this, i] { BoutonDebutClick(i); });
    connect(g.BoutonFin, &QPushButton::clicked, this, [this, i] { BoutonFinClick(i); });
    for (QLineEdit* e : {g.Debut, g.Fin})
      connect(e, &QLineEdit::editingFinished, this, [this, i] {
        // An empty bound takes its kind's default.
        TFourchettes f;
        FourchettesParDefaut(f);
        TGenre& h = Genres[static_cast<size_t>(i)];
        if (h.Debut->text().trimmed().isEmpty()) h.Debut->setText(QL(f[static_cast<size_t>(i)].Deb));
        if (h.Fin->text().trimmed().isEmpty()) h.Fin->setText(QL(f[static_cast<size_t>(i)].Fin));
      });
  }
  GroupBoxCycles = new QGroupBox("Cycles ", edition);
  auto* lc = new QGridLayout(GroupBoxCycles);
  // These calls supply the edits and buttons used by the connections just below, so they have to
  // come first.
  BorneCycleRevision(lc, GroupBoxCycles, 0, "Cycle début", EditCycleDebut, BitBtnCycleDebut, "EditCycleDebut");
  BorneCycleRevision(lc, GroupBoxCycles, 1, "Cycle fin", EditCycleFin, BitBtnCycleFin, "EditCycleFin");
  connect(BitBtnCycleDebut, &QPushButton::clicked, this, [this] { ChoisirCycle(*EditCycleDebut); });
  connect(BitBtnCycleFin, &QPushButton::clicked, this, [this] { ChoisirCycle(*EditCycleFin); });
  le->addWidget(GroupBoxCycles);
  racine->addWidget(edition);

  auto* options = new QGridLayout();
  ComboBoxExercice = new QComboBox(this);
  EditDate = new QLineEdit(this);
  // The mask controls the shape and not the calendar: 31/02/2024 fits it. The text is therefore
  // parsed again when editing ends.
  EditDate->setInputMask("99/99/0000;_");
  ComboBoxComptes = new QComboBox(this);
  // The position in this list is cast to TTypeCompteNotes by Selection(), so the order must remain
  // that of tcoTous, tcoAvecNotes and tcoSansNotes.
  ComboBoxComptes->addItems({"Tous", "Avec notes", "Sans notes"});
  EditCategorie = new QLineEdit(this);
  EditStatut = new QLineEdit(this);
  EditCategorie->setReadOnly(true);
  EditStatut->setReadOnly(true);
  BitBtnCategorie = new QPushButton("...", this);
  BitBtnStatut = new QPushButton("...", this);
  options->addWidget(new QLabel("Exercice", this), 0, 0), options->addWidget(ComboBoxExercice, 0, 1);
  LabelDate = new QLabel(QString::fromUtf8("Date de révision"), this);
  options->addWidget(LabelDate, 1, 0), options->addWidget(EditDate, 1, 1);
  options->addWidget(new QLabel("Comptes", this), 2, 0), options->addWidget(ComboBoxComptes, 2, 1);
  options->addWidget(new QLabel(QString::fromUtf8("Catégorie des notes"), this), 3, 0);
  options->addWidget(EditCategorie, 3, 1), options->addWidget(BitBtnCategorie, 3, 2);
  options->addWidget(new QLabel("Statut des notes", this), 4, 0);
  options->addWidget(EditStatut, 4, 1), options->addWidget(BitBtnStatut, 4, 2);
  int ligne = 5;
  // Each entry pairs the address of a member pointer with its caption, so the loop both creates
  // the box and stores it in the window. The nine boxes take grid rows 5 to 13, under the five
  // rows filled above.
  for (auto [c, t] : std::initializer_list<std::pair<QCheckBox**, const char*>>{
           {&CheckSeparation, "Séparation Bilan/Gestion"}, {&CheckTotal, "Affichage du total des notes"},
           {&CheckUniquementSuspens, "Uniquement les pt en suspens"}, {&CheckNonMouvementes, "Inclure les comptes non mouvementés"},
           {&CheckSansInventaire, "Sans écritures d’inventaire"}, {&CheckDocuments, "Affichage des doc. GED liés"},
           {&CheckNotesClient, "Affichage des notes client"}, {&CheckSansCollab, "Ne pas afficher les informations collaborateurs"},
           {&CheckSansDate, "Ne pas afficher les informations de date"}}) {
    *c = new QCheckBox(QString::fromUtf8(t), this);
    options->addWidget(*c, ligne++, 1);
  }
  racine->addLayout(options);
  // The two combo handlers are connected after the widgets they touch exist. Filling
  // ComboBoxComptes earlier already changed its current index, and a handler connected then would
  // have run on check boxes not yet created.
  connect(ComboBoxExercice, &QComboBox::currentIndexChanged, this, [this] { ExerciceChange(); });
  connect(ComboBoxComptes, &QComboBox::currentIndexChanged, this, [this] { ComptesChange(); });
  connect(BitBtnCategorie, &QPushButton::clicked, this, [this] { ChoisirCategories(); });
  connect(BitBtnStatut, &QPushButton::clicked, this, [this] { ChoisirStatuts(); });
  // Statuses can be chosen only for accounts with notes and when the list is not limited to points
  // in suspense. The signal is toggled, so the rule also applies when Initialiser unticks the box,
  // and statuses already chosen are cleared as soon as they no longer apply.
  connect(CheckUniquementSuspens, &QCheckBox::toggled, this, [this](bool Coche) {
    const bool actif = !Coche && ComboBoxComptes->currentIndex() == tcoAvecNotes;
    EditStatut->setEnabled(actif);
    BitBtnStatut->setEnabled(actif);
    if (!actif) EditStatut->clear();
  });
  connect(EditDate, &QLineEdit::editingFinished, this, [this] {
    TDateTime d = 0;
    if (!TryStrToDate(SL(EditDate->text()), d)) {
      KelMessageDlg::Afficher("La date saisie est incorrecte !", mtWarning, mbOKSeul);
      EditDate->setFocus();
      return;
    }
    MettreEnEvidenceDateRevision(EditDate, DateRevision(), FinExercice());
  });

  racine->addLayout(BoutonsSelectionRevision(*this, "&Aperçu...", BitBtnApercu, BitBtnImprimer, BitBtnFermer,
                                             [this] { Apercu(); }, [this] { Imprimer(); }));
  // A window just built is in cycle mode, with its default ranges, even if it is never shown.
  // TIQRListeNotes::Preparer depends on that, since it reads this window's fields without opening
  // it.
  RadioCycles->setChecked(true);
  ModeClick();
  ComboBoxComptes->setCurrentIndex(tcoTous);
}

TFormChoixListeNote::~TFormChoixListeNote() {
  if (VariableChoixListeNote == this) VariableChoixListeNote = nullptr;
}

TFormListeNotes& TFormChoixListeNote::Edition() { return FormListeNotes(); }

// The fields are reset before the base class handles the event, so the window appears with its
// starting values.
void TFormChoixListeNote::showEvent(QShowEvent* Event) {
  Initialiser();
  TFicheBDD::showEvent(Event);
}

// Puts the starting choices back once the window has closed: a caller that sets ExerciceEnCours or
// ParCycle before opening it does so for that opening only.
void TFormChoixListeNote::done(int Resultat) {
  TFicheBDD::done(Resultat);
  ExerciceEnCours = 0;
  ParCycle = true;
  // The variable is tested directly because going through FormListeNotes() would create the print
  // form merely to empty its account list.
  if (VariableListeNotes) VariableListeNotes->ListeCompte.clear();
}

// Sets the starting state for a new selection: current revision date, accounts with notes, totals
// shown. CheckSeparation, CheckSansInventaire, CheckSansCollab and CheckSansDate are not touched
// and keep their value from one opening to the next.
void TFormChoixListeNote::Initialiser() {
  for (TGenre& g : Genres) g.Comptes.clear(), g.Memo->clear();
  const TListeDatesRevision liste = ListeDatesRevision();
  RemplirComboDatesRevision(ComboBoxExercice, liste.Elements, liste.Selection);
  // Rows 0 to 2 of the combo are the revision date, the end of N+1 and the end of N, so an earlier
  // exercise is found two rows further than its number: 1 selects row 3, which ExerciceChange
  // turns into the end of N-1. A number beyond the list leaves the default row.
  if (ExerciceEnCours > 0 && ExerciceEnCours + 2 < ComboBoxExercice->count()) ComboBoxExercice->setCurrentIndex(ExerciceEnCours + 2);
  // Called explicitly because the combo sends no signal when its index does not change.
  // ComptesChange is called at the end of this method for the same reason.
  ExerciceChange();
  CheckUniquementSuspens->setChecked(false);
  (ParCycle ? RadioCycles : RadioComptes)->setChecked(true);
  ModeClick();
  CheckTotal->setChecked(true);
  ComboBoxComptes->setCurrentIndex(tcoAvecNotes);
  CheckDocuments->setChecked(false);
  // The client's notes are there only for a dossier kept in the web product, or in company-access web mode.
  CheckNotesClient->setVisible(DataModuleBDDCompta().ParIVolta() || DataModuleBDDCommun().ModeAccesClient());
  CheckNotesClient->setChecked(false);
  CheckNonMouvementes->setChecked(false);
  // With SpecifCatSta set, the categories and statuses already in the fields are kept.
  // ComptesChange, which follows, clears them only if the accounts shown are not those with notes.
  if (!SpecifCatSta) EditCategorie->clear(), EditStatut->clear();
  ComptesChange();
}

// Switching mode restores the default ranges everywhere, including in the part that becomes
// hidden, so a bound typed in one mode does not survive in the other. The handlers are called by
// hand because setChecked does not emit clicked.
void TFormChoixListeNote::ModeClick() {
  TFourchettes f;
  FourchettesParDefaut(f);
  const bool compte = RadioComptes->isChecked();
  for (size_t i = 0; i < 3; ++i) {
    TGenre& g = Genres[i];
    g.Coche->setChecked(true);
    g.Borne->setChecked(true);
    g.Debut->setText(QL(f[i].Deb));
    g.Fin->setText(QL(f[i].Fin));
    g.Groupe->setVisible(compte);
    CocheClick(static_cast<int>(i));
    TypeSelectionClick(static_cast<int>(i));
  }
  EditCycleDebut->setText("1");
  // In character order digits come before capital letters, so the range from 1 to Z takes in both
  // kinds of one-character cycle code.
  EditCycleFin->setText("Z");
  GroupBoxCycles->setVisible(!compte);
}

void TFormChoixListeNote::CocheClick(int Genre) {
  TFourchettes f;
  FourchettesParDefaut(f);
  TGenre& g = Genres[static_cast<size_t>(Genre)];
  const bool coche = g.Coche->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{g.Debut, g.Fin, g.BoutonDebut, g.BoutonFin, g.Borne, g.Liste}) w->setEnabled(coche);
  // The bounds return to the kind's defaults whether the box is being ticked or unticked.
  g.Debut->setText(QL(f[static_cast<size_t>(Genre)].Deb));
  g.Fin->setText(QL(f[static_cast<size_t>(Genre)].Fin));
  if (!coche) {
    // An unticked kind goes back to selection by range, so the memo does not stay visible beside
    // disabled controls.
    g.Borne->setChecked(true);
    TypeSelectionClick(Genre);
  } else if (isVisible()) {
    // Focus moves only when the window is visible, so the resets done while it is being prepared
    // do not move it. In list mode the start field is hidden, which is why the end button receives
    // the focus.
    if (g.Borne->isChecked()) g.Debut->setFocus();
    else g.BoutonFin->setFocus();
  }
}

void TFormChoixListeNote::TypeSelectionClick(int Genre) {
  TGenre& g = Genres[static_cast<size_t>(Genre)];
  const bool borne = g.Borne->isChecked();
  // BoutonFin is left out because it serves both modes: it chooses the end bound of a range, or
  // opens the account list when Liste is checked.
  for (QWidget* w : std::initializer_list<QWidget*>{g.LabelDebut, g.LabelFin, g.Debut, g.Fin, g.BoutonDebut}) w->setVisible(borne);
  g.Memo->setVisible(!borne);
}

void TFormChoixListeNote::ExerciceChange() {
  const int i = ComboBoxExercice->currentIndex();
  // The font returns to normal weight first, and the highlighting is then worked out again only
  // for row 0, so switching to the end of an exercise does not keep bold from the revision date.
  QFont normal = EditDate->font();
  normal.setBold(false);
  EditDate->setFont(normal);
  TDateTime d = DateRevision();
  if (i == 1) d = FinExerciceNPlus(1);
  else if (i == 2) d = FinExercice();
  else if (i >= 3) d = FinExerciceNMoins(i - 2);
  // The text is set even when the field is about to be hidden, because Selection() and
  // RenseignerMasqueDocument read the date from it whatever row is chosen.
  EditDate->setText(QL(KELFormater::Date(d)));
  EditDate->setVisible(i == 0);
  LabelDate->setVisible(i == 0);
  if (i == 0) MettreEnEvidenceDateRevision(EditDate, DateRevision(), FinExercice());
}

void TFormChoixListeNote::ComptesChange() {
  const bool avec = ComboBoxComptes->currentIndex() == tcoAvecNotes;
  const bool tousOuAvec = ComboBoxComptes->currentIndex() != tcoSansNotes;
  CheckNonMouvementes->setEnabled(tousOuAvec);
  // Accounts without notes exclude the option for accounts without movement, so the box is
  // unticked as well as disabled; Selection() reads its state without looking at whether it is
  // enabled.
  if (!tousOuAvec) CheckNonMouvementes->setChecked(false);
  for (QWidget* w : std::initializer_list<QWidget*>{EditCategorie, BitBtnCategorie}) w->setEnabled(avec);
  const bool statut = avec && !CheckUniquementSuspens->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{EditStatut, BitBtnStatut}) w->setEnabled(statut);
  if (!avec) EditCategorie->clear(), EditStatut->clear();
}

namespace {
bool ChoisirCodesLN(const std::vector<std::pair<std::string, std::string>>& Lignes, const char* Code, const char* Lib, const std::string& Titre,
                    QLineEdit& Edit) {
  // The string goes in with the codes already chosen and comes back with the new choice. When the
  // chooser returns false the field keeps its previous content.
  std::string coche = SL(Edit.text());
  if (!ChoisirCodesRevision(Lignes, Titre, Code, 6, Lib, 50, coche)) return false;
  Edit.setText(QL(coche));
  return true;
}
}  // namespace

void TFormChoixListeNote::ChoisirStatuts() {
  ChoisirCodesLN({{"-", "Aucun"}, {"PTSUS", "Point en suspens"}, {"PTSUST", "Point en suspens terminé"}, {"PERM", "Permanente"},
                  {"PERMT", "Permanente terminée"}},
                 "STA_CODE", "STA_LIB", "Selection du statut des notes", *EditStatut);
}

void TFormChoixListeNote::ChoisirCategories() {
  std::vector<std::pair<std::string, std::string>> c;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT CN_CODE, CN_LIB FROM CATEGORIE_NOTE ORDER BY CN_CODE");
       !q->Eof(); q->Next())
    c.emplace_back(q->FieldByName("CN_CODE").AsString(), q->FieldByName("CN_LIB").AsString());
  // The "-" entry is added by hand after the rows of CATEGORIE_NOTE, so that account and computed
  // notes can be picked alongside the stored categories.
  c.emplace_back("-", "Note de compte/calcul");
  ChoisirCodesLN(c, "CN_CODE", "CN_LIB", "Selection des catégories de notes", *EditCategorie);
}

void TFormChoixListeNote::ChoisirListe(int Genre) {
  TGenre& g = Genres[static_cast<size_t>(Genre)];
  // Made for this choice only: its window goes with it.
  TSelectionCompte selection;
  selection.Titre = "Sélection des comptes";
  selection.TypeCompte = static_cast<TTypeSelectionCpt>(Genre);
  selection.TypeRetour = tsrSqlIn;
  // The current list is passed in so that the user can amend it. Leaving without validating keeps
  // both the memo and Comptes as they were.
  if (!selection.Executer(SL(g.Memo->toPlainText()))) return;
  g.Memo->setPlainText(QL(selection.ListeMemo));
  g.Comptes.clear();
  // The memo text is split back into codes, trimmed, with blank pieces dropped, so Comptes holds
  // only non-empty codes in the order of the list.
  for (const std::string& c : DecouperCoche(selection.ListeMemo))
    if (!Trim(c).empty()) g.Comptes.push_back(Trim(c));
}

namespace {
// The accounts of one kind ("C", "F" or "G") for a bound's chooser.
bool ChoisirCompteGenre(int Genre, QLineEdit& Edit) {
  static const char* const Categories[3] = {"C", "F", "G"};
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CPT_CODE, CPT_CATEG, CPT_LIB FROM COMPTE WHERE CPT_CATEG = :CAT ORDER BY CPT_CODE", false);
  // The category has to be bound before Open, which is why the query is opened here and not at its
  // creation.
  q->ParamByName("CAT").SetValue(Variant(std::string(Categories[Genre])));
  q->Open();
  q->FieldByName("CPT_CODE").SetDisplayLabel("N° Compte");
  q->FieldByName("CPT_LIB").SetDisplayLabel("Libellé du compte");
  return ChoisirCodeDansEdit(*q, Edit, "Sélection", "N° Compte", ecUpperCase, 13, {{"CPT_LIB", "Libellé du compte"}});
}
}  // namespace

void TFormChoixListeNote::BoutonDebutClick(int Genre) { ChoisirCompteGenre(Genre, *Genres[static_cast<size_t>(Genre)].Debut); }

void TFormChoixListeNote::BoutonFinClick(int Genre) {
  TGenre& g = Genres[static_cast<size_t>(Genre)];
  if (g.Liste->isChecked()) ChoisirListe(Genre);
  else ChoisirCompteGenre(Genre, *g.Fin);
}

void TFormChoixListeNote::ChoisirCycle(QLineEdit& Edit) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT CYC_CODE, CYC_LIB FROM CYCLE ORDER BY CYC_CODE");
  q->FieldByName("CYC_CODE").SetDisplayLabel("Code cycle     ");
  q->FieldByName("CYC_LIB").SetDisplayLabel("Libellé du cycle");
  ChoisirCodeDansEdit(*q, Edit, "Sélection", "Code cycle", ecUpperCase, 1);
}

// Hands the selection's values to the print form's mask, which Imprimer uses to name the document.
// It must follow EditionPreparee, because PeriodeExercice takes its value in ControlerSelection.
void TFormChoixListeNote::RenseignerMasqueDocument() {
  TMasqueDocument& m = Edition().MasqueDocument();
  static const char* const Codes[3][2] = {{"CPT_CLID", "CPT_CLIF"}, {"CPT_FOUD", "CPT_FOUF"}, {"CPT_GEND", "CPT_GENF"}};
  for (size_t i = 0; i < 3; ++i) {
    m.AjouterCodeValeur(Codes[i][0], SL(Genres[i].Debut->text()));
    m.AjouterCodeValeur(Codes[i][1], SL(Genres[i].Fin->text()));
  }
  m.AjouterCodeValeur("CYCL_DEB", SL(EditCycleDebut->text()));
  m.AjouterCodeValeur("CYCL_FIN", SL(EditCycleFin->text()));
  m.AjouterCodeValeur("DATE_REV", SL(EditDate->text()));
  m.AjouterCodeValeur("TITRE", RadioComptes->isChecked() ? "Edition des notes de révision par compte" : "Edition des notes de révision par cycle");
  m.AjouterCodeValeur("DATE_DEB",
                      KELFormater::Date(PeriodeExercice == 0 ? DebutExercice() : DebutExerciceNMoins(PeriodeExercice)));
  m.AjouterCodeValeur("DATE_FIN", SL(EditDate->text()));
}

// Copies the window's state into a plain structure without checking it; validation belongs to
// ControlerSelection. Both the ranges and the lists are copied, and the Liste flag tells which one
// counts for each kind.
TSelectionListeNotes TFormChoixListeNote::Selection() const {
  TSelectionListeNotes s;
  s.ParCompte = RadioComptes->isChecked();
  s.ParCycle = RadioCycles->isChecked();
  for (size_t i = 0; i < 3; ++i) {
    const TGenre& g = Genres[i];
    s.Genres[i].Coche = g.Coche->isChecked();
    s.Genres[i].Liste = g.Liste->isChecked();
    s.Genres[i].Debut = SL(g.Debut->text());
    s.Genres[i].Fin = SL(g.Fin->text());
    s.Genres[i].Comptes = g.Comptes;
  }
  s.CycleDebut = SL(EditCycleDebut->text().trimmed());
  s.CycleFin = SL(EditCycleFin->text().trimmed());
  TDateTime d = 0;
  // The result of the parse is not tested here, so the caller must pass the selection through
  // ControlerSelection before using its date.
  TryStrToDate(SL(EditDate->text()), d);
  s.Date = d;
  s.PeriodeExercice = PeriodeExercice;
  s.AfficherNoteCycle = AfficherNoteCycle;
  s.TypeCompte = static_cast<TTypeCompteNotes>(ComboBoxComptes->currentIndex());
  s.NotesClient = CheckNotesClient->isChecked();
  s.UniquementSuspens = CheckUniquementSuspens->isChecked();
  s.InclureNonMouvementes = CheckNonMouvementes->isChecked();
  s.Categories = SL(EditCategorie->text());
  s.Statuts = SL(EditStatut->text());
  return s;
}

// Checks the selection, which the check may also complete, hence the non-const reference.
// PeriodeExercice is kept in the window only on success.
bool TFormChoixListeNote::ControlerSelection(TSelectionListeNotes& S) {
  int controle = -1;
  const std::string refus = ControlerSelectionListeNotes(S, controle);
  if (refus.empty()) {
    PeriodeExercice = S.PeriodeExercice;
    return true;
  }
  KelMessageDlg::Afficher(refus, mtWarning, mbOKSeul);
  // The refusal designates the field to correct: 0 is the start cycle, 1 to 3 are the account
  // kinds, so 2 goes to Genres[1], the suppliers. Other values put the focus on the date.
  if (controle == 0) EditCycleDebut->setFocus();
  else if (controle >= 1 && controle <= 3) Genres[static_cast<size_t>(controle - 1)].Debut->setFocus();
  else EditDate->setFocus();
  return false;
}

TOptionsListeNotes TFormChoixListeNote::OptionsEdition(const TSelectionListeNotes& S) const {
  TOptionsListeNotes o;
  o.TypeCompte = S.TypeCompte;
  o.EditionCompte = S.ParCompte;
  o.AffichageNoteCycle = S.AfficherNoteCycle;
  o.SansDetailCompte = CheckSansInventaire->isChecked();
  o.ImprimerNomsDoc = CheckDocuments->isChecked();
  o.NoteClientFinal = CheckNotesClient->isChecked();
  // The check boxes for collaborators and dates are worded as exclusions while the options say
  // what to show, hence the negations here and on the next line.
  o.AffichageColabNotes = !CheckSansCollab->isChecked();
  o.AffichageDateNotes = !CheckSansDate->isChecked();
  o.ChoixCategorie = S.Categories;
  o.ChoixStatut = S.Statuts;
  o.UniquementSuspens = S.UniquementSuspens;
  // ModeCompte follows ParCompte alone. A selection with neither ParCompte nor ParCycle, which
  // TIQRListeNotes can produce, is therefore laid out as a list by cycle.
  o.ModeCompte = S.ParCompte;
  o.PeriodeExercice = S.PeriodeExercice;
  o.Date = S.Date;
  o.SeparationBilanGestion = CheckSeparation->isChecked();
  o.AffichageTotal = CheckTotal->isChecked();
  return o;
}

// Prepares what TFormListeNotes::Charger needs, from a selection already checked or built by code.
// The order matters: the working table is created, then completed, and only then are the query and
// the account list obtained.
void TFormChoixListeNote::PreparerDonnees(const TSelectionListeNotes& S) {
  CreerTMPBalanceNote(S);
  TFormListeNotes& e = Edition();
  TAttente attente("AttenteNote");
  attente.SetTexte("Chargement des notes en cours...");
  // The closure holds S and e by reference, so the work has to run within Executer below, while
  // both still exist.
  attente.SurTraitement = [&S, &e](TAttente*) {
    CompleterTMPBalanceNote(S);
    e.RequeteNOTE = RequeteListeNotes(S);
    const std::set<std::string> comptes = ComptesListeNotes(S);
    e.ListeCompte.insert(comptes.begin(), comptes.end());
  };
  attente.Executer();
  // The options are replaced as a whole. A caller wanting a different value, as
  // TIQRListeNotes::Preparer does for the total, has to set it after this method.
  e.Options = OptionsEdition(S);
}

// Common path of the preview and the print: read the window, check it, prepare the data. Null
// means stop without a further message, either because ControlerSelection has already given one or
// because the work was interrupted by EAbort; other exceptions go on to the caller. The pointer
// designates the shared form and must not be deleted.
TFormListeNotes* TFormChoixListeNote::EditionPreparee() {
  TSelectionListeNotes s = Selection();
  if (!ControlerSelection(s)) return nullptr;
  try {
    PreparerDonnees(s);
  } catch (const EAbort&) {
    return nullptr;
  }
  return &Edition();
}

bool TFormChoixListeNote::Apercu() {
  TFormListeNotes* edition = EditionPreparee();
  if (edition == nullptr) return false;
  TFormListeNotes& e = *edition;
  // TIQRListeNotes::Preparer sets this flag to true on the same shared form, so it is put back
  // before Charger reads it.
  e.Filtre = false;
  if (!e.Charger()) {
    KelMessageDlg::Afficher("Il n'y a aucun compte à éditer !", mtWarning, mbOKSeul);
    return false;
  }
  RenseignerMasqueDocument();
  e.PrevisualiserModal();
  // Same restoration as in LancerEdition, which is bypassed here because the preview has its own
  // message and must fill in the mask between loading and display.
  e.Options.AffichageNoteCycle = true;
  return true;
}

bool TFormChoixListeNote::Imprimer() {
  TFormListeNotes* edition = EditionPreparee();
  if (edition == nullptr) return false;
  TFormListeNotes& e = *edition;
  if (!e.Charger()) {
    KelMessageDlg::Afficher("Aucune édition à éditer !", mtWarning, mbOKSeul);
    return false;
  }
  RenseignerMasqueDocument();
  // The title is replaced by the document name built from the mask, so RenseignerMasqueDocument
  // has to come first. It stays on the shared report, where TitreEdition reads it too.
  e.QuickRep().ReportTitle = e.MasqueDocument().NomDocument(e.FctCode, "Edition des notes de révision", false);
  TMultiQuickRep multi;
  // The list holds a pointer to the form's report and does not own it; the form outlives this
  // local object.
  multi.ListeQuickReports = {&e.QuickRep()};
  multi.Imprimer();
  e.Options.AffichageNoteCycle = true;
  return true;
}

// ---- The registered editions -------------------------------------------------------------------------------------

TIQRListeNotes::TIQRListeNotes(std::string Classe, bool ParCycle, std::string Lib, bool IntegrerListe)
    : TIQRRevision(std::move(Lib), IntegrerListe), FClasse(std::move(Classe)), FParCycle(ParCycle) {}

// Prepares the edition without opening a window: default selection, a few choices taken from the
// chooser's fields, then a silent load whose result is kept in FLignes. ControlerSelection is not
// called, so the period is computed here.
void TIQRListeNotes::Preparer() {
  TFormChoixListeNote& f = FormChoixListeNote();
  TSelectionListeNotes s = SelectionListeNotesParDefaut();
  s.InclureNonMouvementes = false;
  s.NotesClient = f.CheckNotesClient->isChecked();
  s.Categories = SL(f.EditCategorie->text());
  s.Statuts = SL(f.EditStatut->text());
  s.UniquementSuspens = false;
  // The exercise of the revision date, whatever the window's last check said.
  s.PeriodeExercice = std::max(IndiceExerciceDate(s.Date), 0);
  if (FParCycle) {
    // "start|end|third|rest": a missing element counts as empty.
    const std::string& p = Param();
    // A missing separator passes its npos on to the next ones. With "A|F|TRUE|TRUE" the separators
    // are at 1, 3 and 8, the third element is the four characters from 4, and the rest starts at
    // 9. With "A|F" both are empty: cycle notes are shown and accounts of every type are taken.
    const size_t p1 = p.find('|'), p2 = p1 == std::string::npos ? p1 : p.find('|', p1 + 1),
                 p3 = p2 == std::string::npos ? p2 : p.find('|', p2 + 1);
    const std::string troisieme = p2 == std::string::npos ? std::string() : p.substr(p2 + 1, p3 == std::string::npos ? std::string::npos : p3 - p2 - 1);
    const std::string reste = p3 == std::string::npos ? std::string() : p.substr(p3 + 1);
    // The third element works as a suppression: only the exact text TRUE hides the cycle notes.
    s.AfficherNoteCycle = troisieme != "TRUE";
    if (reste == "TRUE") {
      s.TypeCompte = tcoAvecNotes;
      s.ParCycle = true, s.ParCompte = false;
    } else {
      s.TypeCompte = tcoTous;
      s.ParCycle = false, s.ParCompte = false;
    }
    char c1 = 0, c2 = 0;
    LireCoupleCaracteres(p, c1, c2);
    // The default range is replaced only when both ends were read; a single character leaves the
    // two default bounds in place.
    if (c1 != 0 && c2 != 0) s.CycleDebut = std::string(1, c1), s.CycleFin = std::string(1, c2);
  } else {
    s.ParCompte = true, s.ParCycle = false;
    // Qt gives -1 for a combo with no current row, so the index is raised to 0 before the cast.
    s.TypeCompte = static_cast<TTypeCompteNotes>(std::max(f.ComboBoxComptes->currentIndex(), 0));
  }
  f.PreparerDonnees(s);
  TFormListeNotes& e = FormListeNotes();
  // Set after PreparerDonnees, which has just copied the total option from the chooser's check
  // box: a registered edition shows the total whatever that box says.
  e.Options.AffichageTotal = true;
  e.Options.AffichageNoteCycle = s.AfficherNoteCycle;
  e.Filtre = true;
  FLignes = e.LancerEdition(diNeant);
  f.AfficherNoteCycle = true;
}

// The report belongs to the shared form, so it holds the blocks of the last preparation. Preparing
// another notes list between Preparer and the print would replace them.
TQuickRep& TIQRListeNotes::QuickRep() const { return FormListeNotes().QuickRep(); }

void TIQRListeNotes::Executer() {
  TIQRRevision::Executer();
  // Restoring the option waits until the base class has run the edition, because the cycle header
  // reads it while printing.
  if (FLignes) FormListeNotes().Options.AffichageNoteCycle = true;
}

std::string TIQRListeNotes::TitreEdition() const { return FormListeNotes().QuickRep().ReportTitle; }

}  // namespace kel
