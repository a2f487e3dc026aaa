// "Saisie comptable" on Qt 6 Widgets (see the header).
#include "entries/forms/qt/F_SaisieEcr.h"
#include "entries/forms/qt/MenuOffresORI.h"

#include "accounting/PlanComptable.h"
#include "accounting/qt/F_ModifCompte.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <unordered_set>
#include <utility>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/KELDateHeure.h"
#include "foundation/log/U_KELLog.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/ReglagesDossier.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/LancementProgrammes.h"
#include "dossier/UtilitairesBanque.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ParametresDossier.h"
#include "entries/engine/GenererEcriture.h"
#include "entries/forms/SaisieKELFact.h"
#include "accounting/Analytique.h"
#include "platformlink/U_KelFact.h"
#include "dossier/context/ContexteEcritures.h"
#include "dossier/context/EcrituresDossier.h"
#include "entries/forms/FenetresSaisie.h"
#include "entries/forms/SaisieEcr.h"
#include "entries/forms/UtilsSaisie.h"
#include "entries/forms/qt/F_CollerEcriture.h"
#include "entries/forms/qt/F_Journal.h"
#include "entries/forms/qt/F_ModifDteJnl.h"
#include "entries/forms/qt/F_NoteEcriture.h"
#include "entries/forms/qt/F_RechercheSomme.h"
#include "entries/forms/qt/F_SelectionSomme.h"
#include "entries/windows/EcrituresTypes.h"
#include "entries/windows/ModesReglement.h"
#include "entries/windows/RevUX.h"
#include "data/memtable/MemTable.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELCodes.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "dossier/DataModuleBDDCommun.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "ui/PressePapier.h"
#include "ui/TAttente.h"
#include "ui/KELDessiner.h"
#include "entries/forms/qt/OutilsFormesQt.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/U_GestionCouleurs.h"
#include "ui/qt/KELDessinerQt.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/DataModuleTheme.h"
#include "ui/qt/GrandLivreRevision.h"
#include "platformlink/qt/F_AjoutDocumentGED.h"
#include "ui/qt/menucompta/F_MenuCompta.h"
#include "platformlink/qt/TFormVisuPanierePDF.h"
#include "platformlink/U_FactPaniere.h"
#include "platformlink/U_Roxa.h"
#include "platformlink/U_Paniere.h"
#include "platformlink/U_ServicesGED.h"
#include "foundation/KELParametre.h"
#include "foundation/KELRegistre.h"
#include "foundation/log/U_KELLog.h"
#include <QScreen>
#include "platformlink/U_AjoutDocumentGED.h"
#include "platformlink/U_ServicesGED.h"
#include "ui/qt/TFormHintFenetre.h"
#include "platformlink/qt/F_ParamZonesOCR.h"
#include "vat/qt/F_ChoixDateEcrTVA.h"

namespace kel {

namespace {
// The background of a header label.
void Colorer(QLabel* Label, const QColor& Couleur) {
  // Works on a copy of the palette so that the label's other roles keep their colours. A QLabel
  // paints its Window role only with auto-fill on, so the last call is what makes the colour
  // appear. Calling it again simply replaces the colour, which is how a journal legend goes from
  // white to red and back.
  QPalette p = Label->palette();
  p.setColor(QPalette::Window, Couleur);
  Label->setPalette(p);
  Label->setAutoFillBackground(true);
}
// Takes a colour by its name, adapts it to the current theme and converts it for Qt.
// MarquerLigneModifiee and AfficherEtatPiece go straight through StringToColorVR instead, so the
// green and red they use are not adapted.
QColor CouleurNommee(const char* Nom) {
  return CouleurQt(TGestionCouleur::AdapterCouleurTheme(TGestionCouleur::StringToColorVR(Nom)));
}
}  // namespace

namespace {

// The text leaves Qt as UTF-8, so an accented letter takes more than one byte in the result. Where
// a length in characters matters, as in AfficherCompteCourant, the count is done on a QString.
std::string S(const QString& s) { return s.toStdString(); }

// Declared ahead because ActiverBoutonsSaisie calls it long before its body. The body sits in a
// later unnamed namespace, which in one source file is the same namespace as this one, so both
// names meet.
void ListeEcrituresTypes(TMemTable& Liste);

// Read by PreparerOuverture and written by EnregistrerDeplacementSurZones under the current user,
// for the single value "DeplacementSurZones". The basket keeps its geometry and button states
// under another key, CleRegistrePaniere.
const char* const CleFenetreSaisieEcr = "Software\\VELTA-ROMIS\\Global\\Fenetres\\FormSaisieEcr";

// A zero amount becomes an empty text, so the unused side of a line stays blank: a line of 120 in
// debit shows nothing in credit. Zero is tested on Brut(), before any conversion to double.
// AfficherTotaux formats its two sums without this function, so a zero sum is still written there.
std::string TexteMontant(Currency c) { return c.Brut() == 0 ? std::string() : FloatToStrFixe(c.EnDouble(), 2); }

// The stored-entry list's columns shown: list column, field, title.
struct TColonneListe {
  // The number the list's rules know the column by. It stays the same when other columns are
  // hidden, unlike the model's index, which counts the shown columns; code that receives a model
  // index has to convert it before testing these numbers.
  int Colonne;
  const char* Champ;
  const char* Titre;
};
// The order here is the order on screen. The constructor copies the table into Columns(),
// FColonnesListe and FTitresListe at the same ranks, so one index serves all three. "Débit" and
// "Crédit" come twice: 10 and 11 are the pivot amounts, 16 and 17 those in the entry's currency,
// and AfficherModeDevises renames the first pair when both are shown.
const TColonneListe ColonnesGrille[] = {
    {1, "LE_DATE", "Date"},       {2, "LE_PIECE", "Pièce"},     {3, "LE_FACTURE", "N° Facture"},
    {4, "CPT_CODE", "Compte"},    {5, "TVA_CODE", "Code TVA"},  {6, "LE_LIB", "Libellé"},
    {7, "LE_NOTE", "Nte"},        {8, "LE_LET", "Lettrage"},    {9, "ECR_EXT", "Ext."},
    {10, "LE_DEB_PIV", "Débit"},  {11, "LE_CRE_PIV", "Crédit"}, {12, "LE_REGL", "R"},
    {13, "ECR_MON", "D."},        {14, "ECR_VERIF", "V."},      {15, "LE_TAUX", "Taux"},
    {16, "LE_DEB_ORG", "Débit"},  {17, "LE_CRE_ORG", "Crédit"}, {18, "ECR_GED", "G."}};

// The currency letter, the rate and the amounts in the entry's currency: multi-currency dossiers only.
bool ColonneDevise(int Colonne) { return Colonne == 13 || (Colonne >= 15 && Colonne <= 17); }

// A mark of the list: the theme's image of that name when it has one, else the style's.
QPixmap ImageMarqueListe(const QWidget& Grille, int32_t Image) {
  // Two image codes have a name of their own; any other value falls to the tick, here and in the
  // style's fallback below, so both choices must be changed together.
  const char* nom = Image == ImageListeGED ? "GED" : Image == ImageListePlanComptable ? "Plan_comptable" : "OK_Selectionner";
  const TSVGIconImageCollection& icones = DataModuleTheme().SVGIconImageCollection();
  // A negative index means that the theme holds no image of that name. Both ways give a 16 by 16
  // image, the size on which the offsets in paint() and the cells of the line grid rely.
  const int indice = icones.IndiceDe(nom);
  if (indice >= 0) return QPixmap::fromImage(icones.Rendre(indice, 16, 16));
  const QStyle::StandardPixmap p = Image == ImageListeGED             ? QStyle::SP_FileIcon
                                   : Image == ImageListePlanComptable ? QStyle::SP_FileDialogDetailedView
                                                                      : QStyle::SP_DialogApplyButton;
  return Grille.style()->standardIcon(p).pixmap(16, 16);
}

// The list's cells drawn by the list's rules: each row read where it lies in the dataset, the cursor left alone.
class TDessinListeEcr : public QStyledItemDelegate {
public:
  // The form is passed to Qt as parent and so deletes the delegate. The form and the entry logic
  // are held by reference, not owned, and are read again at each paint, so a changed selection or
  // sort shows at the next repaint with nothing to notify.
  TDessinListeEcr(TFormSaisieEcr& Form, TSaisieEcrStandard& Saisie)
      : QStyledItemDelegate(&Form), FForm(Form), FSaisie(Saisie) {}

  // Draws one cell in four steps: the row's fields are copied into l, the form's state into etat,
  // RenduCelluleListe decides colours, text and mark from the two, and the column's kind picks the
  // drawing routine. The frame and separator come last, over the finished cell. It runs for each
  // cell repainted, so costly work here slows scrolling.
  void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    TMemTable* d = FForm.DBGridLIGNE_ECRITURE->DataSet();
    // A closed dataset, or a column index beyond the list of shown columns, leaves the cell to
    // Qt's own drawing. The fields below must not be read in those states, nor the vector indexed.
    if (d == nullptr || !d->Active() || Index.column() >= static_cast<int>(FForm.ColonnesListe().size())) {
      QStyledItemDelegate::paint(Painter, Option, Index);
      return;
    }
    // From here the tests use the list's own column numbers. With the VAT column hidden, for
    // instance, the shown columns begin 1, 2, 3, 4, 6, so model index 4 is column 6.
    const int colonne = FForm.ColonnesListe()[static_cast<size_t>(Index.column())];
    TLigneListeEcr l;
    std::string texte;
    double taux = 0;
    int32_t leCode = -1, leOrdre = -1;
    // All that the drawing needs is copied into locals within the callback, because the fields
    // stand on the painted row only while it runs; read afterwards they would give the cursor's
    // row.
    d->LireLigne(Index.row(), [&] {
      leCode = d->FieldByName("LE_CODE").AsInteger();
      leOrdre = d->FieldByName("LE_ORDRE").AsInteger();
      l.EcrCode = d->FieldByName("ECR_CODE").AsInteger();
      l.Annee = d->FieldByName("ECR_ANNEE").AsInteger();
      l.Mois = d->FieldByName("ECR_MOIS").AsInteger();
      l.Jour = d->FieldByName("LE_JOUR").AsInteger();
      l.CptCode = d->FieldByName("CPT_CODE").AsString();
      l.Let = d->FieldByName("LE_LET").AsString();
      l.LetP1 = d->FieldByName("LE_LETP1").AsBoolean();
      l.LetPartiel = d->FieldByName("LE_LET_PARTIEL").AsBoolean();
      l.Regl = d->FieldByName("LE_REGL").AsString();
      l.Mon = d->FieldByName("ECR_MON").AsString();
      l.Verif = d->FieldByName("ECR_VERIF").AsString();
      l.ColBloque = d->FieldByName("ECR_COL_BLOQUE").AsString();
      l.Ext = d->FieldByName("ECR_EXT").AsBoolean();
      l.Ivolta = d->FieldByName("ECR_IVOLTA").AsDateTime();
      l.DateVal = d->FieldByName("ECR_DATE_VAL").AsDateTime();
      l.NoteLigne = d->FieldByName("LE_NOTE").AsString();
      l.NoteEcriture = d->FieldByName("ECR_NOTE").AsString();
      l.EcrGed = Trim(d->FieldByName("ECR_GED").AsString());
      l.LeGed = Trim(d->FieldByName("LE_GED").AsString());
      l.LeUrl = d->FieldByName("LE_URL").AsString();
      l.EcrUrl = d->FieldByName("ECR_URL").AsString();
      taux = d->FieldByName("LE_TAUX").AsFloat();
      // ChampColonne takes the model's index, not the converted column number. A column bound to
      // no field leaves the text empty.
      if (TField* f = FForm.DBGridLIGNE_ECRITURE->Modele()->ChampColonne(Index.column())) texte = f->DisplayText();
    });
    TEtatListeEcr etat;
    // The selection is passed by address, not copied: a list selected with Ctrl+A may hold
    // thousands of codes and this runs for each cell.
    etat.Selection = &FSaisie.LstEcrCodeSelect;
    etat.Focus = FForm.DBGridLIGNE_ECRITURE->hasFocus();
    etat.NumEcr = FSaisie.NumEcr();
    etat.NatureJnl = FSaisie.NatureJournal();
    etat.FinExercice = FinExercice();
    // Zero stands for no blocking date when the company block is not active.
    etat.BlocageEntreprise = BlocageEntrepriseActif() ? DateBlocageEntreprise() : 0;
    etat.JnlType = FSaisie.TypeJournalListe();
    // The parameter concerns the document mark, so it is looked up for that column and keeps its
    // default for the others.
    if (colonne == 18) etat.UrlPiece = BooleenParametreDossier("PAR_URL_PIECE");
    const TRenduCelluleEcr r = RenduCelluleListe(colonne, l, etat);
    const QRect q = Option.rect;
    // QRect::right() is the last pixel inside the cell, while TRect takes the edge after it, hence
    // the + 1. A cell starting at 10 and 50 wide has right() = 59 and gives 60 here; without it a
    // line one pixel wide would stay unpainted on the right and at the bottom.
    const TRect rect{q.left(), q.top(), q.right() + 1, q.bottom() + 1};
    TCanevasQt canevas(*Painter, r.Fond);
    canevas.Remplir(rect);
    // The mark columns: they show an image or nothing, and the field's text is not drawn even when
    // it holds something. The background was filled above in both cases.
    if (colonne == 0 || colonne == 7 || colonne == 9 || colonne == 14 || colonne == 18) {
      if (r.Marque) {
        const QPixmap image = ImageMarqueListe(*FForm.DBGridLIGNE_ECRITURE, r.Image);
        // The offset from the left edge depends on the column: 1, 4 or 2 pixels, and the note's
        // mark is centred. In a note column 30 wide, a 16 pixel image starts at (30 - 16) / 2 = 7.
        const int gauche = colonne == 0 ? 1 : colonne == 9 ? 4 : colonne == 7 ? (q.width() - image.width()) / 2 : 2;
        Painter->drawPixmap(q.left() + gauche, q.top() + (q.height() - image.height()) / 2, image);
      }
    } else if (colonne == 15) {
      // The rate is drawn from the number read in the row, where the amounts further down are
      // drawn from the field's display text.
      KELDessiner::Taux(canevas, rect, taux, false, taDroite, 5);
    } else if (colonne == 10 || colonne == 11 || colonne == 16 || colonne == 17) {
      canevas.DefinirCouleurPolice(r.Police);
      KELDessiner::Monnaie(canevas, rect, texte, false, ktcMonnetaire, 2);
    } else {
      // For the matching letter, the payment mode and the currency letter, the text computed by
      // the rules replaces the field's, since what is shown there depends on more than the stored
      // value.
      if (colonne == 8 || colonne == 12 || colonne == 13) texte = r.Texte;
      KELDessiner::Texte(canevas, rect, texte, false, colonne == 12 || colonne == 13 ? taCentre : taGauche, r.Police,
                         colonne == 13 || r.Police == clWhite, true);
    }
    // Drawn after the content: the cell's fill would cover lines drawn before it.
    Traits(*Painter, q, colonne, leCode, leOrdre);
  }

private:
  // The cursor frame and the entry separator over the drawn cell.
  void Traits(QPainter& Painter, const QRect& Cellule, int Colonne, int32_t LeCode, int32_t LeOrdre) const {
    // The model holds the shown columns only, in the list's order.
    const std::vector<int>& colonnes = FForm.ColonnesListe();
    // The smaller count is taken because the form's vector and the model are updated one after the
    // other, so a repaint in between can find them of different lengths. With no column at all
    // both ends are -1, which matches no column.
    const size_t affichees = std::min(colonnes.size(), static_cast<size_t>(FForm.DBGridLIGNE_ECRITURE->model()->columnCount()));
    const int premiere = affichees > 0 ? colonnes.front() : -1;
    const int derniere = affichees > 0 ? colonnes[affichees - 1] : -1;
    // The frame goes round the row whose LE_CODE is the one DeplacementListe last recorded. The
    // first and last shown columns are passed because they alone can close the frame on the left
    // and on the right.
    const TTraitsCelluleEcr t = TraitsCelluleListe(Colonne, premiere, derniere, LeCode == FForm.LgnVisuLeCode(), LeOrdre,
                                                   FSaisie.OrdreTriVisuEcr(), FSaisie.TypeJournalListe());
    // The pen is changed below, so the painter's state is saved here and restored at the end; the
    // view goes on with the same painter for the next cells.
    Painter.save();
    Painter.setPen(QPen(Qt::white, 1));
    if (t.CadreHaut) Painter.drawLine(Cellule.topLeft(), Cellule.topRight());
    if (t.CadreBas) Painter.drawLine(Cellule.bottomLeft(), Cellule.bottomRight());
    if (t.CadreGauche) Painter.drawLine(Cellule.topLeft(), Cellule.bottomLeft());
    if (t.CadreDroit) Painter.drawLine(Cellule.topRight(), Cellule.bottomRight());
    // Tested after the frame and drawn on the same top line, so the black separator covers the
    // white frame where both apply.
    if (t.Separateur) {
      Painter.setPen(QPen(Qt::black, 1));
      Painter.drawLine(Cellule.topLeft(), Cellule.topRight());
    }
    Painter.restore();
  }

  TFormSaisieEcr& FForm;
  TSaisieEcrStandard& FSaisie;
};

// Holds the abbreviations window installed for the whole process. The services further down follow
// the same pattern: a function-local static created on first use and empty until installed, a
// "Definir" function that replaces it, and a test that tells whether it is there. Being shared,
// they outlive each form and must not capture one that may go.
std::shared_ptr<IAbregesSaisie>& AbregesInstalles() {
  static std::shared_ptr<IAbregesSaisie> abreges;
  return abreges;
}

}  // namespace

// Null while nothing is installed, and the callers in the form test for it. The pointer is
// borrowed from the shared owner, so it must not be kept across a call to DefinirAbregesSaisie,
// which may release the object.
IAbregesSaisie* AbregesSaisie() { return AbregesInstalles().get(); }
// An empty pointer uninstalls the service; the button is then greyed at the next
// PreparerOuverture.
void DefinirAbregesSaisie(std::shared_ptr<IAbregesSaisie> Abreges) { AbregesInstalles() = std::move(Abreges); }

namespace {
// Empty until DefinirNotesCompteSaisie is called. ActiverBoutonsSaisie reads this state to enable
// the notes button, so installing the callback later shows on the button at its next refresh.
TNotesCompteSaisie& NotesCompteInstallees() {
  static TNotesCompteSaisie notes;
  return notes;
}
}  // namespace

void DefinirNotesCompteSaisie(TNotesCompteSaisie Notes) { NotesCompteInstallees() = std::move(Notes); }
bool NotesCompteSaisieInstallees() { return static_cast<bool>(NotesCompteInstallees()); }
// With no handler it does nothing and says nothing; with a handler but no account it warns and
// does not open. BitBtnNotesClick passes 10 as Exercice when keying in N+1 and 0 otherwise.
void OuvrirNotesCompteSaisie(const std::string& Compte, int Exercice) {
  if (!NotesCompteInstallees()) return;
  if (Compte.empty()) {
    KelMessageDlg::Afficher("Aucun compte en cours !", mtWarning, 1u << mbOK);
    return;
  }
  NotesCompteInstallees()(Compte, Exercice);
}

namespace {
std::function<void()>& ParametresDossierInstalles() {
  static std::function<void()> afficher;
  return afficher;
}
}  // namespace

void DefinirParametresDossierSaisie(std::function<void()> Afficher) { ParametresDossierInstalles() = std::move(Afficher); }
bool ParametresDossierSaisieInstalles() { return static_cast<bool>(ParametresDossierInstalles()); }
bool AfficherParametresDossierSaisie() {
  // The function is copied before it is called, so that it stays alive if the window it opens
  // installs another one meanwhile. The result tells that a window was opened, not that a
  // parameter changed.
  const std::function<void()> afficher = ParametresDossierInstalles();
  if (!afficher) return false;
  afficher();
  return true;
}

namespace {
// Receives the LE_CODE of the invoice line and answers whether a payment was generated; the list's
// menu reloads the whole list on true.
std::function<bool(int32_t)>& ReglementFactureInstalle() {
  static std::function<bool(int32_t)> regler;
  return regler;
}

TLettrageSaisie& LettrageSaisie() {
  static TLettrageSaisie lettrer;
  return lettrer;
}

std::function<void(const TEditionJournalSaisie&)>& EditionJournalSaisie() {
  static std::function<void(const TEditionJournalSaisie&)> editer;
  return editer;
}

std::function<std::string(const TSaisieEcrStandard::TEnteteSaisieSimple&)>& SaisieSimple() {
  static std::function<std::string(const TSaisieEcrStandard::TEnteteSaisieSimple&)> saisir;
  return saisir;
}

std::function<void(const std::string&)>& FicheDossier() {
  static std::function<void(const std::string&)> afficher;
  return afficher;
}

std::function<void(int32_t)>& BordereauRemiseCheque() {
  static std::function<void(int32_t)> generer;
  return generer;
}
}  // namespace

void DefinirReglementFactureSaisie(std::function<bool(int32_t LeCode)> Regler) {
  ReglementFactureInstalle() = std::move(Regler);
}
bool ReglementFactureSaisieInstalle() { return static_cast<bool>(ReglementFactureInstalle()); }
bool ReglerFactureSaisie(int32_t LeCode) {
  // Called on a copy, so a reinstallation during the payment cannot destroy the running function.
  // False covers both no handler and a payment not made, so a caller that must tell them apart
  // asks ReglementFactureSaisieInstalle first.
  const std::function<bool(int32_t)> regler = ReglementFactureInstalle();
  return regler && regler(LeCode);
}

void DefinirLettrageSaisie(TLettrageSaisie Lettrer) { LettrageSaisie() = std::move(Lettrer); }
bool LettrageSaisieInstalle() { return static_cast<bool>(LettrageSaisie()); }
// Takes the installed handler out for the life of this object, so that LettrageSaisieInstalle()
// answers false and no second matching can start from within the first. The explicit nullptr is
// needed because a moved-from std::function is left in an unspecified state.
TLettrageSaisieSuspendu::TLettrageSaisieSuspendu() : FLettrer(std::move(LettrageSaisie())) { LettrageSaisie() = nullptr; }
// Puts the handler back, over whatever was installed meanwhile. Nested suspensions work when they
// end in reverse order: the inner one holds and restores an empty handler, and the outer one
// restores the real one.
TLettrageSaisieSuspendu::~TLettrageSaisieSuspendu() { LettrageSaisie() = std::move(FLettrer); }
// True means that the handler was called, whatever the user did in it. While a
// TLettrageSaisieSuspendu is alive it returns false at once.
bool LettrerCompteSaisie(const std::string& Compte, int32_t LeCode, IGenererEcriture* GenEcritureLocal) {
  const TLettrageSaisie lettrer = LettrageSaisie();
  if (!lettrer) return false;
  lettrer(Compte, LeCode, GenEcritureLocal);
  return true;
}

// Opens the ledger of an account after four checks in order: a ledger service exists, no ledger
// window is open, the account is not blank, and it has movements. The first is silent; the others
// tell the user why. Apres is run once the main ledger window returns, to let the caller read its
// entry again, and is not run when the account opened in a window of its own.
bool AfficherGrandLivreSaisie(const std::string& Compte, const std::function<void()>& Apres) {
  if (!GrandLivreRevisionInstalle()) return false;
  if (GrandLivreRevisionOuvert()) {
    KelMessageDlg::Afficher("Une fenêtre de grand-livre est déjà ouverte, impossible d'en ouvrir une autre !", mtWarning,
                            mbOKSeul);
    return false;
  }
  if (Trim(Compte).empty()) {
    KelMessageDlg::Afficher("Aucun compte en cours !", mtWarning, mbOKSeul);
    return false;
  }
  if (!UtilsSaisie::CompteEnBalance(Compte)) {
    KelMessageDlg::Afficher(Format("Aucun mouvement pour le compte \"%s\" !", Compte), mtWarning, mbOKSeul);
    return false;
  }
  // The display is run as the wait window's work. The lambda captures the parameters by reference,
  // which holds because Executer returns before this function does.
  TAttente attente("AttenteGL");
  attente.SetTitre("Patientez");
  attente.SetTexte("Chargement du Grand livre...");
  attente.SurTraitement = [&Compte, &Apres](TAttente*) {
    // A copy: the record may be replaced while its window is shown.
    const TServicesGrandLivreRevision services = ServicesGrandLivreRevision();
    // Beside the revision window the account opens in a ledger window of its own.
    if (services.AfficherMultiFenetrage && services.AfficherMultiFenetrage(Compte)) return;
    // Apres follows Afficher directly, so whatever it reloads sees the changes made in the ledger.
    // The callback may be empty and is tested.
    services.Afficher(Compte, TOptionsGrandLivreRevision());
    if (Apres) Apres();
  };
  try {
    attente.Executer();
  } catch (const EAbort&) {
    // The failure was told by the wait window.
    return false;
  }
  return true;
}

void DefinirEditionJournalSaisie(std::function<void(const TEditionJournalSaisie& Edition)> Editer) {
  EditionJournalSaisie() = std::move(Editer);
}
bool EditionJournalSaisieInstallee() { return static_cast<bool>(EditionJournalSaisie()); }
bool EditerJournalSaisie(const TEditionJournalSaisie& Edition) {
  // A copy again, for the time of the call. EditerJournalSaisie is the outside entry; the form's
  // own button goes through XPBitBtnEditionJnlClick, which builds the period itself.
  const std::function<void(const TEditionJournalSaisie&)> editer = EditionJournalSaisie();
  if (!editer) return false;
  editer(Edition);
  return true;
}

void DefinirSaisieSimpleSaisie(std::function<std::string(const TSaisieEcrStandard::TEnteteSaisieSimple& Entete)> Saisir) {
  SaisieSimple() = std::move(Saisir);
}
bool SaisieSimpleSaisieInstallee() { return static_cast<bool>(SaisieSimple()); }
// The text returned by the handler is the one XPBitBtnSaisieSimpleClick hands to
// ReprendreApresSaisieSimple in its own path. With no handler the result is an empty string, as
// when there is nothing to resume.
std::string LancerSaisieSimpleSaisie(const TSaisieEcrStandard::TEnteteSaisieSimple& Entete) {
  const std::function<std::string(const TSaisieEcrStandard::TEnteteSaisieSimple&)> saisir = SaisieSimple();
  return saisir ? saisir(Entete) : std::string();
}

void DefinirFicheDossierSaisie(std::function<void(const std::string& DosCode)> Afficher) {
  FicheDossier() = std::move(Afficher);
}
bool FicheDossierSaisieInstallee() { return static_cast<bool>(FicheDossier()); }
void AfficherFicheDossierSaisie(const std::string& DosCode) {
  if (FicheDossier()) FicheDossier()(DosCode);
}

void DefinirBordereauRemiseChequeSaisie(std::function<void(int32_t EcrCode)> Generer) {
  BordereauRemiseCheque() = std::move(Generer);
}
bool BordereauRemiseChequeSaisieInstalle() { return static_cast<bool>(BordereauRemiseCheque()); }
void GenererBordereauRemiseChequeSaisie(int32_t EcrCode) {
  if (BordereauRemiseCheque()) BordereauRemiseCheque()(EcrCode);
}

namespace {
// A factory rather than a window: the form calls it once, with the panel that will hold the frame
// and the engine it must key into. With none installed AfficherSaisieKELFact returns false at
// once.
TCreationCadreSaisieKELFact& CreationCadreKELFact() {
  static TCreationCadreSaisieKELFact c;
  return c;
}
}  // namespace

namespace {
// The window that creates a third party from a recognised document; it returns the account
// created, or an empty text. AjouterTiersDepuisDocument is its caller in the form.
TAjoutTiersDocumentSaisie& AjoutTiersDocument() {
  static TAjoutTiersDocumentSaisie a;
  return a;
}
}  // namespace

void DefinirAjoutTiersDocumentSaisie(TAjoutTiersDocumentSaisie Ajouter) { AjoutTiersDocument() = std::move(Ajouter); }
bool AjoutTiersDocumentSaisieInstalle() { return static_cast<bool>(AjoutTiersDocument()); }

void DefinirCadreSaisieKELFact(TCreationCadreSaisieKELFact Creer) { CreationCadreKELFact() = std::move(Creer); }
bool CadreSaisieKELFactInstalle() { return static_cast<bool>(CreationCadreKELFact()); }

// The frame is created once and then only hidden, so its existence does not mean that the mode is
// on. isVisibleTo asks whether it would show if the panel did, so the answer is right before the
// form is first shown and while it is hidden.
bool TFormSaisieEcr::ModeKELFact() const { return FCadreKELFact && FCadreKELFact->Widget().isVisibleTo(PanelSaisirEcr); }

// Switches the keying zone to the invoice frame and back is QuitterSaisieKELFact. It may be called
// while the mode is already on, as the basket does on a new document: the frame is then refreshed,
// and the state recorded at the first entry is kept. It returns false when no frame is installed
// or when no journal of the dossier suits it.
bool TFormSaisieEcr::AfficherSaisieKELFact() {
  if (!CreationCadreKELFact()) return false;
  if (!KELFact::JnlCompatibleKELFactPresent()) {
    KelMessageDlg::Afficher("Vous devez avoir créé un journal d'achats ou de ventes pour utiliser la saisie KELFact !",
                            mtWarning, mbOKSeul);
    return false;
  }
  TGenererEcriture& gen = FSaisie->GenererEcriture();
  // Built at the first use and kept for the form's life. It receives the same engine as the
  // standard zones, so the lines keyed in it are the form's entry and need no transfer when the
  // mode is left.
  if (!FCadreKELFact) {
    FCadreKELFact = CreationCadreKELFact()(*PanelSaisirEcr, gen);
    // The frame asks for the line grid to be shown again through this callback; both callbacks
    // hold the form, which owns the frame and so outlives it.
    FCadreKELFact->AffichageSaisie = [this](int32_t Index, bool ChangerJournal) {
      AfficherLignesDepuisCadre(Index, ChangerJournal);
    };
    FCadreKELFact->FermetureSaisie = [this] { QuitterSaisieKELFact(); };
    // The document is lent, and is null outside the basket. XPSpeedButtonPaniereClick therefore
    // gives it again when the basket opens and withdraws it before freeing it.
    FCadreKELFact->DefinirDocument(FFactureReconnue.get(), &FSaisie->CompteurHT(), VisuPaniereWeb());
    PanelSaisirEcr->layout()->addWidget(&FCadreKELFact->Widget());
  }
  // The frame accepts the invoice shapes the engine would otherwise refuse, and keeps the accounts' visas.
  DefinirErreursKELFact(gen, true);
  // The zones are recorded when the list is empty, that is on the way in. A zone already hidden,
  // such as the invoice number of a journal that has none, is left out, so that leaving the mode
  // does not make it appear. A second call finds the list filled and keeps it.
  if (FZonesStandard.empty())
    for (QWidget* w : PanelSaisirEcr->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (w != &FCadreKELFact->Widget() && !w->isHidden()) FZonesStandard.push_back(w);
  for (QWidget* w : FZonesStandard) w->hide();
  // Sets both the minimum and the maximum height, which is why QuitterSaisieKELFact has to reset
  // the two.
  PanelSaisirEcr->setFixedHeight(300);
  // The frame keys its own header (journal and date included): the panel opens whatever the form's own state.
  if (!ModeKELFact()) FPanelActifAvantKELFact = PanelSaisirEcr->isEnabled();
  // The state saved above must be read before this line. It is saved only while ModeKELFact() is
  // still false, since a second call would otherwise save the true written here and leave the
  // panel enabled for good.
  PanelSaisirEcr->setEnabled(true);
  FCadreKELFact->DefinirFermetureEnCours(false);
  FCadreKELFact->Widget().show();
  FCadreKELFact->MajAffichageEcriture();
  StringGridLgnEcr->setEnabled(false);
  // Comes after show(), because ActiverBoutonsSaisie reads ModeKELFact() to decide which buttons
  // stay offered.
  ActiverBoutonsSaisie();
  // The frame runs its own checks when the button is pressed, so the button does not wait for a
  // balanced entry as it does in standard keying.
  BitBtnValider->setEnabled(true);
  XPSpeedButtonDupLib->setVisible(false);
  XPSpeedButtonTVA->setVisible(false);
  XPBitBtnAnalytique->setVisible(true);
  XPBitBtnAnalytique->setEnabled(GestionAnalytiqueActive());
  XPBitBtnEcheancier->setVisible(true);
  XPBitBtnEcheancier->setEnabled(GestionEcheancesActive());
  // The period of the entry being keyed, else the form's.
  ComboBoxAnneeFact->clear();
  for (const int32_t a : TSaisieEcrStandard::AnneesProposees()) ComboBoxAnneeFact->addItem(Q(std::to_string(a)));
  const TEcriture e = gen.GetEcriture();
  // A header counts when the entry has a code and a month from 1 to 12. Otherwise the month and
  // year typed in the form are proposed, and these may be empty.
  const bool entete = e.ECR_CODE > 0 && e.ECR_MOIS >= 1 && e.ECR_MOIS <= 12;
  const QString mois = entete ? Q(Format("%.2d", e.ECR_MOIS)) : ComboBoxMois->currentText();
  const QString annee = entete ? Q(std::to_string(e.ECR_ANNEE)) : ComboBoxAnnee->currentText();
  ComboBoxMoisFact->setCurrentIndex(ComboBoxMoisFact->findText(mois));
  // A year outside those the dossier proposes is added, so that the entry's own year can be
  // selected. An empty year is not added and leaves the box with nothing chosen.
  if (ComboBoxAnneeFact->findText(annee) < 0 && !annee.isEmpty()) ComboBoxAnneeFact->addItem(annee);
  ComboBoxAnneeFact->setCurrentIndex(ComboBoxAnneeFact->findText(annee));
  for (QWidget* w : std::initializer_list<QWidget*>{ComboBoxMoisFact, ComboBoxAnneeFact, PanelTextFact}) w->setVisible(true);
  // -1 means that no particular line changed, so no correction is passed to the recognised
  // document; false leaves the form's journal alone.
  AfficherLignesDepuisCadre(-1, false);
  AlignerTitresKELFact();
  // The basket's document keyed in the frame.
  if (FFactureReconnue) {
    // The traces of the previous reading are cleared before the new analysis, which keys from the
    // document into the frame because the mode is now on.
    FSaisie->ReinitialiserReconnaissance(FFactureReconnue.get());
    LancerAnalyseDocument(false);
  }
  return true;
}

void TFormSaisieEcr::AlignerTitresKELFact() {
  // Outside the frame mode the titles are hidden and there is nothing to place. The method is
  // called from resizing and from the journal's display as well, hence the test here.
  if (!PanelTextFact->isVisibleTo(this)) return;
  // The grid's first column begins after its frame and its row header.
  int x = StringGridLgnEcr->geometry().left() - PanelTextFact->geometry().left() + StringGridLgnEcr->frameWidth() +
          (StringGridLgnEcr->verticalHeader()->isVisible() ? StringGridLgnEcr->verticalHeader()->width() : 0);
  // The ten titles were created in the order of the grid's first ten columns, so one index serves
  // both. The document column a slip journal adds is the eleventh and has no title.
  for (size_t c = 0; c < StaticTextsFact.size(); ++c) {
    // A hidden column (the invoice number of a journal that numbers none) takes its title with it.
    const bool cachee = StringGridLgnEcr->isColumnHidden(static_cast<int>(c));
    // One pixel is added for the grid line, two after the account column. Starting at x = 20 with
    // a first column 40 wide, the second title begins at 20 + 41 = 61. A hidden column counts for
    // nothing, so the next title takes its place.
    const int largeur = cachee ? 0 : StringGridLgnEcr->columnWidth(static_cast<int>(c)) + (c == 3 ? 2 : 1);
    StaticTextsFact[c]->setVisible(!cachee);
    StaticTextsFact[c]->setGeometry(x, 1, largeur, PanelTextFact->height() - 1);
    x += largeur;
  }
}

bool TFormSaisieEcr::ComboBoxFactExit(QComboBox* Combo) {
  // The focus given back leaves the other combo: that exit is this one's.
  if (!ModeKELFact() || FSortieComboFact) return true;
  // Set while the focus is given back: setFocus makes the other combo lose it, which comes back
  // here through the event filter. The flag makes that second call answer true at once instead of
  // checking the period again.
  FSortieComboFact = true;
  // Applies the month and the year together, since a period is valid or not as a whole. When it is
  // refused the user is put back in the combo just left.
  const bool bon = FSaisie->AppliquerPeriodeCadre(S(ComboBoxMoisFact->currentText()), S(ComboBoxAnneeFact->currentText()));
  if (!bon) Combo->setFocus();
  FSortieComboFact = false;
  return bon;
}

// Undoes AfficherSaisieKELFact step by step and does nothing outside the mode. The engine's entry
// is not touched: its lines are shown again in the standard grid at the end.
void TFormSaisieEcr::QuitterSaisieKELFact() {
  if (!ModeKELFact()) return;
  // The engine goes back to its usual refusals before the standard zones return; left on, the
  // frame's tolerance would apply to entries keyed by hand.
  DefinirErreursKELFact(FSaisie->GenererEcriture(), false);
  FCadreKELFact->DefinirFermetureEnCours(true);
  FCadreKELFact->Widget().hide();
  for (QWidget* w : FZonesStandard) w->show();
  // Emptied once the zones are shown, so that the next entry into the mode records those visible
  // at that time.
  FZonesStandard.clear();
  XPBitBtnAnalytique->setVisible(false);
  XPBitBtnEcheancier->setVisible(false);
  // The two basket buttons come back if the basket is still open. When the basket itself is
  // closing, FModePaniere is already false and they stay hidden.
  XPSpeedButtonDupLib->setVisible(FModePaniere);
  XPSpeedButtonTVA->setVisible(FModePaniere);
  for (QWidget* w : std::initializer_list<QWidget*>{ComboBoxMoisFact, ComboBoxAnneeFact, PanelTextFact}) w->setVisible(false);
  // These two lines together cancel setFixedHeight; resetting one alone would leave the panel
  // unable to shrink or to grow.
  PanelSaisirEcr->setMinimumHeight(0);
  PanelSaisirEcr->setMaximumHeight(QWIDGETSIZE_MAX);
  PanelSaisirEcr->setEnabled(FPanelActifAvantKELFact);
  StringGridLgnEcr->setEnabled(true);
  // After the frame is hidden, so that ModeKELFact() answers false and the standard entry's
  // buttons follow FSaisieActive again.
  ActiverBoutonsSaisie();
  // The lines keyed in the frame stay, shown in the standard grid.
  AfficherLignesDepuisCadre(-1, false);
}

bool TFormSaisieEcr::AbandonnerEcritureCadre() {
  // False when there is no frame or when the frame kept its entry; the grid is emptied only once
  // the entry has really been given up, so screen and engine stay in step.
  if (!FCadreKELFact || !FCadreKELFact->AbandonnerEcriture()) return false;
  ViderLignes();
  return true;
}

void TFormSaisieEcr::AfficherEcritureCadre() {
  if (!ModeKELFact()) return;
  // An entry loaded while the frame is open is shown in it if its shape suits. Otherwise the frame
  // is left, and the entry appears in the standard zones, which accept any shape.
  if (EcritureCompatibleKELFact(FSaisie->GenererEcriture())) {
    FCadreKELFact->AfficherEcritureChargee();
    AfficherLignesDepuisCadre(-1, false);
  } else {
    QuitterSaisieKELFact();
  }
}

void TFormSaisieEcr::RefusFermetureCadre() {
  // In company access the basket's viewer the question hid comes back with the form kept open.
  if (DataModuleBDDCommun().ModeAccesClient() && FModePaniere && FVisuPaniere) FVisuPaniere->show();
}

// Rebuilds the line grid from the engine. Index is the line just changed, to be passed to the
// recognised document, or -1 for none; ChangerJournal lets the entry's journal replace the form's.
void TFormSaisieEcr::AfficherLignesDepuisCadre(int32_t Index, bool ChangerJournal) {
  const TGenererEcriture& gen = FSaisie->GenererEcriture();
  // Brings the grid back to one empty row, and AfficherLigne adds rows as needed. Without it, rows
  // of a longer previous entry would stay below the new ones.
  ViderLignes();
  for (int32_t i = 0; i < gen.GetNbLignes(); ++i) AfficherLigne(i, gen.LLignes(i), false);
  // Once the grid is filled, the recognition data learns the line changed;
  // MajDonneesReconnaissance has its own tests and ignores the call when the document does not
  // come from local reading.
  if (Index != -1) MajDonneesReconnaissance(Index);
  if (ChangerJournal && gen.GetNbLignes() > 0 && gen.GetEcriture().JNL_CODE != Journal())
    SetJournal(gen.GetEcriture().JNL_CODE);
  // The frame's period combos follow the entry it keys.
  const TEcriture e = gen.GetEcriture();
  // An entry with no line or with a month out of range does not move the combos, so the period the
  // user chose there stays.
  if (ModeKELFact() && gen.GetNbLignes() > 0 && e.ECR_MOIS >= 1 && e.ECR_MOIS <= 12) {
    const QSignalBlocker bm(ComboBoxMoisFact), ba(ComboBoxAnneeFact);
    // The twelve items were added in order from "01", so month 3 is at index 2.
    ComboBoxMoisFact->setCurrentIndex(e.ECR_MOIS - 1);
    const QString annee = Q(std::to_string(e.ECR_ANNEE));
    if (ComboBoxAnneeFact->findText(annee) < 0) ComboBoxAnneeFact->addItem(annee);
    ComboBoxAnneeFact->setCurrentIndex(ComboBoxAnneeFact->findText(annee));
  }
}

// The order matters: the widgets are built first, then the logic, which drives them through the
// view methods, then the list, which needs the logic's query. The handlers connected in Construire
// read FSaisie when they run, not when they are connected.
TFormSaisieEcr::TFormSaisieEcr(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormSaisieEcr");
  setWindowTitle("Saisie comptable");
  SetRacineBaseRegistre("Software\\VELTA-ROMIS\\Global\\Fenetres");
  AutoriserCopierDBGrid = false;
  Construire();
  FSaisie = std::make_unique<TSaisieEcrStandard>(*this);
  FSaisie->AjouterTiersDepuisDocument = [this](TElementFacture& D) { return AjouterTiersDepuisDocument(D); };
  FSaisie->ModeReglementClientDossiers = [](const std::string& Compte) { return ModeReglementCompte(Compte); };
  FSourceListe.SetDataSet(&FSaisie->QueryLIGNE_ECRITURE());
  std::vector<TColumn> colonnes;
  // Whether the dossier marks entries as verified; it decides both the menu item and the "V."
  // column, so that neither is offered without the other.
  const bool verification = TSaisieEcrStandard::MarqueVerificationOfferte();
  MenuItemVerif->setVisible(verification);
  for (const TColonneListe& c : ColonnesGrille) {
    // The currency columns start hidden, since whether the dossier is multi-currency is asked
    // later, in AfficherModeDevises. FColonnesListe and FTitresListe receive an element for each
    // column, hidden or not, while FColonnesAffichees takes the visible ones alone.
    colonnes.push_back({c.Champ, c.Titre, (c.Colonne != 14 || verification) && !ColonneDevise(c.Colonne), 0});
    FColonnesListe.push_back(c.Colonne);
    FTitresListe.push_back(c.Titre);
    if (colonnes.back().Visible) FColonnesAffichees.push_back(c.Colonne);
  }
  DBGridLIGNE_ECRITURE->Columns() = colonnes;
  DBGridLIGNE_ECRITURE->SetDataSource(&FSourceListe);
  DBGridLIGNE_ECRITURE->AppliquerColonnes();
  // The form becomes the delegate's owner, as the view itself does not take one over.
  DBGridLIGNE_ECRITURE->setItemDelegate(new TDessinListeEcr(*this, *FSaisie));
  // Each move of the list's cursor goes through DeplacementListe. The handler is taken away while
  // the list loads on its thread, and for good in the destructor.
  FSaisie->QueryLIGNE_ECRITURE().AfterScroll = [this](TMemTable&) { DeplacementListe(); };
  // Every way of closing (the title bar, Escape on the form, a result given) asks what becomes of the entry.
  OnCloseQuery = [this](TKELFormAbstraite&, bool& PeutFermer) {
    // Fermer sets FFermetureAutorisee after doing its own cleaning, so the question is not asked
    // again and FSaisie->Fermer() does not run twice. Every other way of closing passes through
    // both tests here.
    if (!FFermetureAutorisee) PeutFermer = FSaisie->FermetureDemandee();
    if (PeutFermer && !FFermetureAutorisee) {
      FermerAbreviations();
      FSaisie->Fermer();
    }
  };
  // Called when the account field is left. FCompteRefuse starts at true and is lowered only by an
  // accepted account, so an exception counts as a refusal. Enter in the account field reads the
  // flag to know whether it may move on. While FEnTraitement is set, the form itself is moving the
  // focus and no check is wanted.
  EditCompte->OnExit = [this] {
    if (FEnTraitement) return;
    FCompteRefuse = true;
    SansException([this] {
      FCompteRefuse = !FSaisie->CompteQuitte();
      return false;
    });
  };
}

TFormSaisieEcr::~TFormSaisieEcr() {
  // The windows the basket mode hid come back whatever ends the form.
  if (FModePaniere) XPSpeedButtonPaniereClick(false);
  // A list still loading uses the query the logic frees with the form.
  if (FThreadVisuEcr) FThreadVisuEcr->wait();
  // The query's handler calls the form, and the grid reads the query. Both links are cut here,
  // once the loading thread has ended and before the logic that holds the query is destroyed with
  // the form's members.
  FSaisie->QueryLIGNE_ECRITURE().AfterScroll = nullptr;
  DBGridLIGNE_ECRITURE->SetDataSource(nullptr);
  // The dialog hides itself once this part of the form is gone: an editable combo left then reports its text, which
  // must not reach the entry logic freed with the form.
  for (QObject* o : findChildren<QObject*>()) QObject::disconnect(o, nullptr, this, nullptr);
}

// Builds the form from top to bottom: dossier header, journal choice, read-only header, line
// fields, frame titles, line grid, buttons and totals, account information, stored-entry list. The
// event filter is installed at the end, once the widgets exist, and the main buttons are connected
// last. Widgets made later, such as the floating warning, are not filtered.
void TFormSaisieEcr::Construire() {
  auto* principal = new QVBoxLayout(this);
  auto* enteteDossier = new QHBoxLayout();
  LabelCodeDossier = new QLabel(this);
  LabelRS = new QLabel(this);
  LabelDateDossier = new QLabel(this);
  LabelDateRevision = new QLabel(this);
  // Filled by AfficherEnteteDossier. The first two also open the dossier's record when clicked,
  // through the event filter, as a QLabel sends no click.
  for (QLabel* l : {LabelCodeDossier, LabelRS, LabelDateDossier, LabelDateRevision}) enteteDossier->addWidget(l);
  enteteDossier->addStretch();
  principal->addLayout(enteteDossier);
  // Journal choice.
  PanelSaisirJnl = new QWidget(this);
  auto* choix = new QHBoxLayout(PanelSaisirJnl);
  EditJournal = new TEditListe(PanelSaisirJnl);
  EditJournal->setObjectName("EditJournal");
  EditJournal->setToolTip("Touche bas pour ouvrir la liste des journaux");
  EditJournal->SetMaxCarCode(4);
  EditJournal->setMaxLength(4);
  XPBitBtnChoixJnl = new QPushButton("...", PanelSaisirJnl);
  BitBtnJournaux = new QPushButton(PanelSaisirJnl);
  BitBtnJournaux->setToolTip("Gestion des journaux");
  // Clicked, the chooser and the journal master leave the focus in the journal: they check the code themselves.
  XPBitBtnChoixJnl->setFocusPolicy(Qt::TabFocus);
  BitBtnJournaux->setFocusPolicy(Qt::TabFocus);
  StaticTextChoixJournal = new QLabel(PanelSaisirJnl);
  ComboBoxDevise = new QComboBox(PanelSaisirJnl);
  ComboBoxDevise->setVisible(false);
  LabelEuros = new QLabel("E - Euros", PanelSaisirJnl);
  ComboBoxMois = new QComboBox(PanelSaisirJnl);
  ComboBoxMois->setEditable(true);
  // Two digits each, "01" to "12", so a month formatted the same way elsewhere is found by its
  // text.
  for (int m = 1; m <= 12; ++m) ComboBoxMois->addItem(Q(Format("%.2d", m)));
  ComboBoxMois->lineEdit()->setMaxLength(2);
  // No completion: "1" typed is "1", not "10", and keeps the focus.
  ComboBoxMois->setCompleter(nullptr);
  // Nothing is chosen at first: an editable combo would otherwise take its first item as soon as
  // it is filled.
  ComboBoxMois->setCurrentIndex(-1);
  ComboBoxAnnee = new QComboBox(PanelSaisirJnl);
  ComboBoxAnnee->setEditable(true);
  ComboBoxAnnee->lineEdit()->setMaxLength(4);
  ComboBoxAnnee->setCompleter(nullptr);
  BitBtnValiderJnl = new QPushButton(PanelSaisirJnl);
  BitBtnValiderJnl->setToolTip("Saisie d'une écriture");
  StaticTextJnlNP1 = new QLabel("N+1", PanelSaisirJnl);
  StaticTextJnlNP1->setVisible(false);
  for (QWidget* w : std::initializer_list<QWidget*>{EditJournal, XPBitBtnChoixJnl, BitBtnJournaux, StaticTextChoixJournal,
                                                    ComboBoxDevise, LabelEuros, ComboBoxMois, ComboBoxAnnee,
                                                    BitBtnValiderJnl, StaticTextJnlNP1})
    choix->addWidget(w);
  principal->addWidget(PanelSaisirJnl);
  // Read-only header.
  PanelAfficherJnl = new QWidget(this);
  auto* entete = new QHBoxLayout(PanelAfficherJnl);
  StaticTextJournal = new QLabel(PanelAfficherJnl);
  StaticTextMonnaie = new QLabel("euros", PanelAfficherJnl);
  StaticTextDate = new QLabel(PanelAfficherJnl);
  StaticTextNP1 = new QLabel("Saisie N+1", PanelAfficherJnl);
  StaticTextNP1->setVisible(false);
  Colorer(StaticTextNP1, CouleurQt(clInfoBk));
  for (QWidget* w : std::initializer_list<QWidget*>{StaticTextJournal, StaticTextMonnaie, StaticTextDate, StaticTextNP1})
    entete->addWidget(w);
  // This panel and the journal choice take turns: AfficherPanneauChoix shows one and hides the
  // other.
  PanelAfficherJnl->setVisible(false);
  principal->addWidget(PanelAfficherJnl);
  // Line fields.
  PanelSaisirEcr = new QWidget(this);
  auto* champs = new QHBoxLayout(PanelSaisirEcr);
  EditNbJour = new QLineEdit(PanelSaisirEcr);
  EditNbJour->setMaxLength(2);
  EditPiece = new QLineEdit(PanelSaisirEcr);
  EditPiece->setMaxLength(16);
  EditPiece->setToolTip("Appuyez sur la touche F11 pour calculer la pièce suivante");
  PanelNumFacture = new QWidget(PanelSaisirEcr);
  auto* facture = new QHBoxLayout(PanelNumFacture);
  facture->setContentsMargins(0, 0, 0, 0);
  EditFacture = new QLineEdit(PanelNumFacture);
  EditFacture->setMaxLength(20);
  facture->addWidget(EditFacture);
  // AfficherJournal shows it for a journal that numbers its invoices, and ZoneSuivante skips the
  // invoice field while its panel is hidden.
  PanelNumFacture->setVisible(false);
  EditCompte = new TEditCompte(PanelSaisirEcr);
  EditCompte->setToolTip("La touche * force la duplication de l'intitulé du compte. La touche + recherche par "
                         "intitulé. CTRL + F3 : Sélection d'une facture de réglement. / : Permet de sélectionner un "
                         "compte HT.");
  EditTVACode = new TEditListe(PanelSaisirEcr);
  EditTVACode->setToolTip("F4 pour ouvrir ou fermer la liste");
  // Disabled at first; the logic enables it through ActiverZone. A disabled VAT field is skipped
  // by ZoneSuivante, and leaving it runs no check.
  EditTVACode->setEnabled(false);
  PanelLibelle = new QWidget(PanelSaisirEcr);
  auto* libelle = new QVBoxLayout(PanelLibelle);
  libelle->setContentsMargins(0, 0, 0, 0);
  libelle->setSpacing(0);
  StaticTextLibelle = new QLabel("Libellé (abrégés de 0 à 9)", PanelLibelle);
  EditLibelle = new QLineEdit(PanelLibelle);
  // The length also drives the keying: at the fiftieth character ZoneSuivanteSiPleine leaves the
  // field as Tab would.
  EditLibelle->setMaxLength(50);
  EditLibelle->setToolTip("* en début ou fin de libellé rappelle l'intitulé du compte.\r\n@I rappelle aussi l'intitulé du "
                          "compte.\r\n@P rappelle le numéro de la pièce.\r\n@D rappelle la période du journal (sous la "
                          "forme MM/AA).\r\n@M rappelle le mois en toute lettre et l'année (sous la forme Mars 2018).");
  libelle->addWidget(StaticTextLibelle);
  libelle->addWidget(EditLibelle);
  PanelLibelle->installEventFilter(this);
  EditMonnaieDeb = new TEditMonnaie(PanelSaisirEcr);
  EditMonnaieCre = new TEditMonnaie(PanelSaisirEcr);
  PopupMenuEditMonnaie = new QMenu(this);
  MenuItemCalculatrice = PopupMenuEditMonnaie->addAction("&Calculatrice");
  MenuItemCalculatrice->setShortcut(QKeySequence(Qt::Key_F12));
  MenuItemInverserDebCre = PopupMenuEditMonnaie->addAction("&Inverser débit et crédit");
  MenuItemInverserDebCre->setShortcut(QKeySequence(Qt::Key_F11));
  // The keys are the fields' own (see ToucheFormulaire): the shortcuts are only shown in the menu.
  for (QAction* a : PopupMenuEditMonnaie->actions()) a->setShortcutContext(Qt::WidgetShortcut);
  for (TEditMonnaie* m : {EditMonnaieDeb, EditMonnaieCre}) {
    m->setToolTip("Appuyez sur F12 pour activer le mode calculatrice");
    // One menu serves the two amounts. The field asked is kept in the menu's "Montant" property
    // when it pops up, and read back by montantDuMenu when a command is chosen.
    m->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m, &QWidget::customContextMenuRequested, this, [this, m](const QPoint& Position) {
      PopupMenuEditMonnaie->setProperty("Montant", QVariant::fromValue(static_cast<QObject*>(m)));
      PopupMenuEditMonnaie->popup(m->mapToGlobal(Position));
    });
  }
  // Falls back to the debit field when the property holds nothing usable, so the commands below
  // receive a field in each case.
  const auto montantDuMenu = [this] {
    auto* m = qobject_cast<TEditMonnaie*>(PopupMenuEditMonnaie->property("Montant").value<QObject*>());
    return m != nullptr ? m : EditMonnaieDeb;
  };
  connect(MenuItemCalculatrice, &QAction::triggered, this, [this, montantDuMenu] {
    // The menu can still open on a field of a disabled panel, so the state is tested again at the
    // moment of the command, here and for the inversion.
    if (PanelSaisirEcr->isEnabled()) OuvrirCalculatriceMontant(montantDuMenu());
  });
  connect(MenuItemInverserDebCre, &QAction::triggered, this, [this, montantDuMenu] {
    if (PanelSaisirEcr->isEnabled()) InverserMontantsSaisis(montantDuMenu());
  });
  EditCalculatrice = new QLineEdit(PanelSaisirEcr);
  EditCalculatrice->setToolTip("Tapez une expression complexe");
  // Shown by OuvrirCalculatriceMontant and hidden again by the event filter as soon as the focus
  // leaves it.
  EditCalculatrice->setVisible(false);
  EditListeRegl = new TEditListe(PanelSaisirEcr);
  // "R" is the mode a new line starts with; ActiverSaisie writes it back when the keying ends.
  EditListeRegl->setText("R");
  EditListeRegl->setMaxLength(1);
  EditListeRegl->SetListeCode(CodesReglements());
  EditListeRegl->SetListeLibelle(LibellesReglements());
  EditListeRegl->setToolTip("CTRL+F2 pour ouvrir ou fermer la liste");
  EditTaux = new QLineEdit(PanelSaisirEcr);
  EditTaux->setToolTip("Saisir le taux de la devise");
  // The rate and its title appear in a multi-currency dossier, through AfficherTaux, which also
  // shows the tenth column of the line grid.
  EditTaux->setVisible(false);
  EditTaux->setFixedWidth(70);
  StaticTextTaux = new QLabel("Taux", PanelSaisirEcr);
  StaticTextTaux->setVisible(false);
  for (QWidget* w : std::initializer_list<QWidget*>{EditNbJour, EditPiece, PanelNumFacture, EditCompte, EditTVACode,
                                                    PanelLibelle, EditMonnaieDeb, EditMonnaieCre, EditCalculatrice, EditListeRegl,
                                                    StaticTextTaux, EditTaux})
    champs->addWidget(w, w == PanelLibelle ? 1 : 0, Qt::AlignBottom);
  principal->addWidget(PanelSaisirEcr);
  // Lines of the entry and totals.
  // Frame mode: its period, then the titles over the line grid.
  auto* periodeFact = new QHBoxLayout();
  ComboBoxMoisFact = new QComboBox(this);
  ComboBoxMoisFact->setObjectName("ComboBoxMoisFact");
  // The rank is the month less one, and AfficherLignesDepuisCadre relies on that to select a month
  // by index.
  for (int m = 1; m <= 12; ++m) ComboBoxMoisFact->addItem(Q(Format("%.2d", m)));
  ComboBoxAnneeFact = new QComboBox(this);
  ComboBoxAnneeFact->setObjectName("ComboBoxAnneeFact");
  periodeFact->addWidget(ComboBoxMoisFact);
  periodeFact->addWidget(ComboBoxAnneeFact);
  periodeFact->addStretch(1);
  principal->addLayout(periodeFact);
  PanelTextFact = new QWidget(this);
  PanelTextFact->setObjectName("PanelTextFact");
  PanelTextFact->setFixedHeight(17);
  // One title for each of the grid's first ten columns, in the same order: AlignerTitresKELFact
  // uses the rank of a title as the column's number.
  for (const char* titre : {"Jour", "Pièce", "Facture", "Compte (F6)", "Code TVA (F9)", "Libellé", "Débit", "Crédit", "R", "Taux"})
    StaticTextsFact.push_back(new QLabel(QString::fromUtf8(titre), PanelTextFact));
  principal->addWidget(PanelTextFact);
  for (QWidget* w : std::initializer_list<QWidget*>{ComboBoxMoisFact, ComboBoxAnneeFact, PanelTextFact}) w->setVisible(false);
  // The grid starts with one row and no cell in it. The absence of a cell in column 3, the
  // account, of row 0 is how the rest of the form tells that the entry has no line, and
  // ViderLignes restores that state.
  StringGridLgnEcr = new QTableWidget(1, 10, this);
  StringGridLgnEcr->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGridLgnEcr->setSelectionBehavior(QAbstractItemView::SelectRows);
  principal->addWidget(StringGridLgnEcr);
  connect(StringGridLgnEcr, &QTableWidget::cellDoubleClicked, this,
          [this](int Ligne, int) { FSaisie->ChargerLigneSaisie(Ligne); });
  // The line grid's pop-up; its shortcuts are read by the grid's keys (the form sees them first).
  PopupMenuEcriture = new QMenu(this);
  MenuItemModifierLigne = PopupMenuEcriture->addAction("Modifier ligne");
  MenuItemModifierLigne->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
  MenuItemInverserDebitCredit = PopupMenuEcriture->addAction("Inverser débit crédit");
  MenuItemInverserDebitCredit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
  MenuItemEcheancier = PopupMenuEcriture->addAction("&Echéancier...");
  MenuItemEcheancier->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
  MenuItemQuantite = PopupMenuEcriture->addAction("&Quantités...");
  MenuItemQuantite->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  MenuItemAnalytique = PopupMenuEcriture->addAction("Analytique...");
  MenuItemAnalytique->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
  MenuItemSupprimerLigne = PopupMenuEcriture->addAction("Supprimer ligne");
  MenuItemSupprimerLigne->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
  PopupMenuEcriture->addSeparator();
  MenuItemNoteEcr = PopupMenuEcriture->addAction("Note de l'écriture...");
  MenuItemNoteEcr->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
  connect(MenuItemNoteEcr, &QAction::triggered, this, [this] { MenuItemNoteEcrClick(); });
  MenuItemStringGridOuvrirDocument = PopupMenuEcriture->addAction("Ouvrir le document");
  MenuItemStringGridLierDocument = PopupMenuEcriture->addAction("Lier un document...");
  MenuItemStringGridSupprimerLien = PopupMenuEcriture->addAction("Supprimer le lien avec le document...");
  MenuItemStringGridCollerDoc = PopupMenuEcriture->addAction("Coller un document");
  for (QAction* a : PopupMenuEcriture->actions()) a->setShortcutContext(Qt::WidgetShortcut);
  // The row is read when the command runs, not when the menu opens, so it is the grid's current
  // row at that moment.
  connect(MenuItemModifierLigne, &QAction::triggered, this,
          [this] { FSaisie->ChargerLigneSaisie(StringGridLgnEcr->currentRow()); });
  connect(MenuItemInverserDebitCredit, &QAction::triggered, this, [this] { FSaisie->InverserEcriture(); });
  connect(MenuItemSupprimerLigne, &QAction::triggered, this,
          [this] { FSaisie->SupprimerLigne(StringGridLgnEcr->currentRow()); });
  connect(MenuItemEcheancier, &QAction::triggered, this, [this] { FSaisie->EcheancierLigne(StringGridLgnEcr->currentRow()); });
  connect(MenuItemQuantite, &QAction::triggered, this, [this] { FSaisie->QuantitesLigne(StringGridLgnEcr->currentRow()); });
  connect(MenuItemAnalytique, &QAction::triggered, this, [this] { FSaisie->AnalytiqueLigne(StringGridLgnEcr->currentRow()); });
  StringGridLgnEcr->setContextMenuPolicy(Qt::CustomContextMenu);
  // The items are enabled just before the menu shows, because what is allowed depends on the line,
  // on the dossier and on whether a line is being modified.
  connect(StringGridLgnEcr, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    PreparerMenuEcriture();
    PopupMenuEcriture->popup(StringGridLgnEcr->viewport()->mapToGlobal(p));
  });
  // The row changed by the mouse or by the keyboard: the button shows that line's document.
  connect(StringGridLgnEcr, &QTableWidget::cellClicked, this, [this] { StringGridLgnEcrClick(); });
  // Moving from one column to another on the same row changes nothing for the document button, so
  // only a change of row is passed on.
  connect(StringGridLgnEcr, &QTableWidget::currentCellChanged, this, [this](int Ligne, int, int Avant, int) {
    if (Ligne != Avant) StringGridLgnEcrClick();
  });
  BoutonGED = new TBoutonGED(this);
  // The callback receives the identifier of a document just linked or pasted, and writes the link
  // in the entry.
  PreparerBoutonGEDSaisie(*BoutonGED, [this](int32_t D) { BoutonGEDSurApresLierDoc(D); });
  BoutonGED->SurAvantPopup = [this](int32_t& D, int32_t& A, std::string& C) { BoutonGEDSurAvantPopup(D, A, C); };
  BoutonGED->SurSupprimerLien = [this](QObject* S, int32_t& D) { BoutonGEDSurSupprimerLien(S, D); };
  // After the button's own preparation (connected first): the link commands follow the form's entry.
  connect(BoutonGED->PopupMenuGED(), &QMenu::aboutToShow, this, [this] { RestreindreMenuGED(); });
  XPSpeedButtonPaniere = new QPushButton(QString::fromUtf8("Panière..."), this);
  XPSpeedButtonPaniere->setObjectName("XPSpeedButtonPaniere");
  XPSpeedButtonPaniere->setToolTip(QString::fromUtf8("Ouverture de la panière"));
  XPSpeedButtonPaniere->setCheckable(true);
  // Like the other basket buttons, it takes no focus: clicked while a field is being keyed, it
  // does not make that field lose the focus, so no exit check runs.
  XPSpeedButtonPaniere->setFocusPolicy(Qt::NoFocus);
  XPSpeedButtonPaniere->setVisible(false);
  // The argument is the state the button has just taken. XPSpeedButtonPaniereClick compares it
  // with FModePaniere and puts the button back up when it refuses.
  connect(XPSpeedButtonPaniere, &QPushButton::clicked, this, [this](bool Bas) { XPSpeedButtonPaniereClick(Bas); });
  XPSpeedButtonVoirJournal = new QPushButton(QString::fromUtf8("Journal"), this);
  XPSpeedButtonVoirJournal->setObjectName("XPSpeedButtonVoirJournal");
  XPSpeedButtonVoirJournal->setToolTip(QString::fromUtf8("Voir le journal"));
  XPSpeedButtonVoirJournal->setCheckable(true);
  XPSpeedButtonVoirJournal->setFocusPolicy(Qt::NoFocus);
  XPSpeedButtonVoirJournal->setVisible(false);
  connect(XPSpeedButtonVoirJournal, &QPushButton::clicked, this,
          [this](bool Bas) { XPSpeedButtonVoirJournalClick(Bas); });
  XPSpeedButtonDupLib = new QPushButton(QString::fromUtf8("Libellé"), this);
  XPSpeedButtonDupLib->setObjectName("XPSpeedButtonDupLib");
  XPSpeedButtonDupLib->setToolTip(QString::fromUtf8("Dupliquer le libellé"));
  XPSpeedButtonTVA = new QPushButton(QString::fromUtf8("TVA "), this);
  XPSpeedButtonTVA->setObjectName("XPSpeedButtonTVA");
  XPSpeedButtonTVA->setToolTip(QString::fromUtf8("TVA automatique"));
  for (QPushButton* b : {XPSpeedButtonDupLib, XPSpeedButtonTVA}) {
    b->setCheckable(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setVisible(false);
  }
  CheckBoxArchiverGed = new QCheckBox(QString::fromUtf8("Lier le document"), this);
  CheckBoxArchiverGed->setObjectName("CheckBoxArchiverGed");
  // The basket's documents are filed with the entry unless the user unticks the box.
  // LierDocumentPaniere also wants the box not hidden, so its tick means nothing outside the
  // basket.
  CheckBoxArchiverGed->setChecked(true);
  CheckBoxArchiverGed->setFocusPolicy(Qt::NoFocus);
  CheckBoxArchiverGed->setVisible(false);
  XPBitBtnSupprEcr = new QPushButton(this);
  XPBitBtnSupprEcr->setObjectName("XPBitBtnSupprEcr");
  XPBitBtnSupprEcr->setIcon(style()->standardIcon(QStyle::SP_DialogDiscardButton));
  XPBitBtnSupprEcr->setToolTip(QString::fromUtf8("Annuler l'écriture en cours"));
  XPBitBtnSupprEcr->setFocusPolicy(Qt::NoFocus);
  XPBitBtnSupprEcr->setVisible(false);
  connect(XPBitBtnSupprEcr, &QPushButton::clicked, this, [this] { XPBitBtnSupprEcrClick(); });
  XPBitBtnModifDateRoxa = new QPushButton(this);
  XPBitBtnModifDateRoxa->setObjectName("XPBitBtnModifDateRoxa");
  XPBitBtnModifDateRoxa->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
  XPBitBtnModifDateRoxa->setToolTip(QString::fromUtf8("Modifier l'écriture (CTRL + M)"));
  XPBitBtnModifDateRoxa->setFocusPolicy(Qt::NoFocus);
  XPBitBtnModifDateRoxa->setVisible(false);
  connect(XPBitBtnModifDateRoxa, &QPushButton::clicked, this, [this] { XPBitBtnModifDateRoxaClick(); });
  XPBitBtnReAnalyse = new QPushButton(this);
  XPBitBtnReAnalyse->setObjectName("XPBitBtnReAnalyse");
  XPBitBtnReAnalyse->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
  XPBitBtnReAnalyse->setToolTip(QString::fromUtf8("Relancer l'analyse du document"));
  XPBitBtnOCR = new QPushButton("LAD", this);
  XPBitBtnOCR->setObjectName("XPBitBtnOCR");
  XPBitBtnOCR->setToolTip(QString::fromUtf8("Continuer l'OCR (CTRL + O)"));
  for (QPushButton* b : {XPBitBtnReAnalyse, XPBitBtnOCR}) {
    b->setFocusPolicy(Qt::NoFocus);
    b->setVisible(false);
  }
  connect(XPBitBtnReAnalyse, &QPushButton::clicked, this, [this] { XPBitBtnReAnalyseClick(); });
  connect(XPBitBtnOCR, &QPushButton::clicked, this, [this] { XPBitBtnOCRClick(); });
  LabelRoxaErr = new QLabel(QString::fromUtf8("Date et Pièce non reconnues"), this);
  LabelRoxaErr->setObjectName("LabelRoxaErr");
  LabelRoxaMtAjuste = new QLabel(QString::fromUtf8("Montants non reconnus"), this);
  LabelRoxaMtAjuste->setObjectName("LabelRoxaMtAjuste");
  for (QLabel* l : {LabelRoxaErr, LabelRoxaMtAjuste}) {
    l->setStyleSheet("color: red");
    l->setVisible(false);
  }
  XPBitBtnParamPaniere = new QPushButton(this);
  XPBitBtnParamPaniere->setObjectName("XPBitBtnParamPaniere");
  XPBitBtnParamPaniere->setIcon(style()->standardIcon(QStyle::SP_FileDialogListView));
  XPBitBtnParamPaniere->setToolTip(QString::fromUtf8("Paramétrage"));
  XPBitBtnParamPaniere->setFocusPolicy(Qt::NoFocus);
  XPBitBtnParamPaniere->setVisible(false);
  connect(XPBitBtnParamPaniere, &QPushButton::clicked, this, [this] { XPBitBtnParamPaniereClick(); });
  CBoutonListeVerrouiller = new QPushButton(this);
  CBoutonListeVerrouiller->setObjectName("CBoutonListeVerrouiller");
  CBoutonListeVerrouiller->setIcon(style()->standardIcon(QStyle::SP_TitleBarShadeButton));
  CBoutonListeVerrouiller->setFocusPolicy(Qt::NoFocus);
  CBoutonListeVerrouiller->setVisible(false);
  auto* menuAncrer = new QMenu(CBoutonListeVerrouiller);
  MenuItemAncrageH = menuAncrer->addAction(QString::fromUtf8("Ancrage haut"));
  MenuItemAncrageG = menuAncrer->addAction(QString::fromUtf8("Ancrage gauche"));
  MenuItemAncrageD = menuAncrer->addAction(QString::fromUtf8("Ancrage droit"));
  CBoutonListeVerrouiller->setMenu(menuAncrer);
  // The choice is kept as one letter in TypeAncrage, written to the registry when the basket is
  // left and read back when it opens; a letter other than G or D is then taken as H.
  for (const auto& [item, type] : std::initializer_list<std::pair<QAction*, const char*>>{
           {MenuItemAncrageH, "H"}, {MenuItemAncrageG, "G"}, {MenuItemAncrageD, "D"}})
    connect(item, &QAction::triggered, this, [this, type = std::string(type)] { TypeAncrage = type; });
  // Two buttons for one setting: the one shown tells the present state and a click on it asks for
  // the other. That is why the NON button turns the option on and the OUI button turns it off.
  // EnregistrerDeplacementSurZones swaps them.
  XPBitBtnDeplacerOUI = new QPushButton(this);
  XPBitBtnDeplacerOUI->setObjectName("XPBitBtnDeplacerOUI");
  XPBitBtnDeplacerOUI->setIcon(style()->standardIcon(QStyle::SP_DialogYesButton));
  XPBitBtnDeplacerOUI->setToolTip(QString::fromUtf8("Déplacement sur zones activé"));
  XPBitBtnDeplacerNON = new QPushButton(this);
  XPBitBtnDeplacerNON->setObjectName("XPBitBtnDeplacerNON");
  XPBitBtnDeplacerNON->setIcon(style()->standardIcon(QStyle::SP_DialogNoButton));
  XPBitBtnDeplacerNON->setToolTip(QString::fromUtf8("Déplacement sur zones désactivé"));
  for (QPushButton* b : {XPBitBtnDeplacerOUI, XPBitBtnDeplacerNON}) {
    b->setFocusPolicy(Qt::NoFocus);
    b->setVisible(false);
  }
  connect(XPBitBtnDeplacerNON, &QPushButton::clicked, this, [this] { EnregistrerDeplacementSurZones(true); });
  connect(XPBitBtnDeplacerOUI, &QPushButton::clicked, this, [this] { EnregistrerDeplacementSurZones(false); });
  XPBitBtnAnalytique = new QPushButton(QString::fromUtf8("Analytique"), this);
  XPBitBtnAnalytique->setObjectName("XPBitBtnAnalytique");
  XPBitBtnEcheancier = new QPushButton(QString::fromUtf8("Echéancier"), this);
  XPBitBtnEcheancier->setObjectName("XPBitBtnEcheancier");
  for (QPushButton* b : {XPBitBtnAnalytique, XPBitBtnEcheancier}) {
    b->setFocusPolicy(Qt::NoFocus);
    b->setVisible(false);
  }
  // Cost allocation and due dates belong to the frame here; in standard keying the same windows
  // are opened from the line grid's menu.
  connect(XPBitBtnAnalytique, &QPushButton::clicked, this, [this] {
    if (ModeKELFact()) FCadreKELFact->ModifierAnalytique();
  });
  connect(XPBitBtnEcheancier, &QPushButton::clicked, this, [this] {
    if (ModeKELFact()) FCadreKELFact->ModifierEcheancier();
  });
  ImageHelpPaniere = new QPushButton(this);
  ImageHelpPaniere->setObjectName("ImageHelpPaniere");
  ImageHelpPaniere->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
  ImageHelpPaniere->setCursor(Qt::PointingHandCursor);
  ImageHelpPaniere->setFocusPolicy(Qt::NoFocus);
  ImageHelpPaniere->setVisible(false);
  // The name as the document store knows it; the preview address encodes it.
  connect(ImageHelpPaniere, &QPushButton::clicked, this,
          [] { OuvrirApercuDocumentPublic("LEDGORA_KELFACT - AIDE SUR L'UTILISATION DES BOUTONS DE LA PANIERE.PDF"); });
  // Kept as a replaceable function, and tested before use when the basket opens. The viewer
  // deletes itself when closed, so closing it is enough to free it; Fermer is what it calls to end
  // the form with it.
  CreerVisuPaniere = [this](std::function<void()> Fermer) -> QWidget* {
    auto* visu = new TFormVisuPanierePDF(this);
    visu->setAttribute(Qt::WA_DeleteOnClose);
    visu->AfficherFeuille({tTous}, std::move(Fermer), maDefaut, false);
    return visu;
  };
  BitBtnImgEcrGEd = new QPushButton(this);
  BitBtnImgEcrGEd->setObjectName("BitBtnImgEcrGEd");
  BitBtnImgEcrGEd->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
  BitBtnImgEcrGEd->setToolTip("Un document est lié à cette pièce. Cliquer pour l'ouvrir.");
  BitBtnImgEcrGEd->setVisible(false);
  connect(BitBtnImgEcrGEd, &QPushButton::clicked, this, [this] { BitBtnImgEcrGedClick(); });
  // Each item of the grid's menu is paired with the button's action it stands for, by pointer to
  // member, so the document commands are written once, in the button. PreparerMenuEcriture copies
  // text and state over the same four pairs.
  const std::pair<QAction*, QAction* TBoutonGED::*> copies[] = {
      {MenuItemStringGridOuvrirDocument, &TBoutonGED::MenuItemOuvrirDoc},
      {MenuItemStringGridLierDocument, &TBoutonGED::MenuItemLierDoc},
      {MenuItemStringGridSupprimerLien, &TBoutonGED::MenuItemSupprimerLien},
      {MenuItemStringGridCollerDoc, &TBoutonGED::MenuItemCollerDoc}};
  for (const auto& [item, duBouton] : copies)
    connect(item, &QAction::triggered, this, [this, d = duBouton] {
      QAction* a = BoutonGED->*d;
      // A command the button has disabled does nothing from the grid's menu either.
      if (a->isEnabled()) a->trigger();
    });
  auto* totaux = new QHBoxLayout();
  StaticTextSommeDeb = new QLabel(this);
  StaticTextSommeCre = new QLabel(this);
  LabelSoldeEcr = new QLabel(QString::fromUtf8("Solde écriture"), this);
  LabelSoldeEcr->setObjectName("LabelSoldeEcr");
  StaticTextSoldeDeb = new QLabel(this);
  StaticTextSoldeCre = new QLabel(this);
  LabelBorJourDif = new QLabel("Présence de plusieurs jours dans la même écriture non préconisé par le FEC !", this);
  LabelBorJourDif->setVisible(false);
  LabelBorJourDif->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
  LabelMasque = new QLabel(this);
  LabelMasque->setObjectName("LabelMasque");
  LabelMasque->setVisible(false);
  // Out of the layout: placed beside the warning by FormResize.
  ContexteBorJourDif = new TContexte(this);
  ContexteBorJourDif->setToolTip("La saisie sur un journal en mode bordereau permet d'avoir des lignes d'écriture dont "
                                 "le jour est différent.\r\nMais cette possibilité n'est pas préconisée par la norme "
                                 "FEC A47.");
  ContexteBorJourDif->setVisible(false);
  CheckBoxExtournable = new QCheckBox("Ecriture extournable", this);
  CheckBoxExtournable->setVisible(false);
  BitBtnValider = new QPushButton("&Valider (+)", this);
  // Enabled by the logic through ActiverValider. ActiverSaisie can only switch it off.
  BitBtnValider->setEnabled(false);
  BitBtnAbrev = new QPushButton("&Abrév.", this);
  BitBtnAbrev->setToolTip("Libellés abrégés et comptes fréquents (F5)");
  BitBtnAbrev->setEnabled(false);
  BitBtnParametre = new QPushButton("&Param.", this);
  BitBtnParametre->setToolTip("Paramètres comptables du dossier");
  BitBtnParametre->setEnabled(false);
  BitBtnComptes = new QPushButton("P&lan compt.", this);
  BitBtnComptes->setVisible(false);
  BitBtnGrandLivre = new QPushButton("&Grd livre", this);
  BitBtnGrandLivre->setObjectName("BitBtnGrandLivre");
  BitBtnGrandLivre->setToolTip("Affiche le grand livre du compte en cours (Ctrl + F6)");
  BitBtnGrandLivre->setVisible(false);
  connect(BitBtnGrandLivre, &QPushButton::clicked, this, [this] { BitBtnGrandLivreClick(); });
  BitBtnNotes = new QPushButton("&Notes", this);
  BitBtnNotes->setObjectName("BitBtnNotes");
  BitBtnNotes->setToolTip("Notes du compte en cours (F4)");
  BitBtnNotes->setEnabled(false);
  BitBtnContr = new QPushButton("Cont&r.", this);
  BitBtnContr->setToolTip("Contrepartie automatique (F8)");
  ImageHelp = new QPushButton(this);
  ImageHelp->setObjectName("ImageHelp");
  ImageHelp->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
  ImageHelp->setCursor(Qt::PointingHandCursor);
  connect(ImageHelp, &QPushButton::clicked, this,
          [] { OuvrirApercuDocumentPublic("LEDGORA_RACCOURCIS CLAVIER EN SAISIE D'ÉCRITURES.PDF"); });
  BitBtnLettrage = new QPushButton("L&ettrage", this);
  BitBtnLettrage->setObjectName("BitBtnLettrage");
  BitBtnLettrage->setToolTip("Lettrage du compte en cours");
  // An exception must not pass through Qt's event loop, which does not carry exceptions on. A
  // refusal of the entry logic is therefore shown here.
  connect(BitBtnLettrage, &QPushButton::clicked, this, [this] {
    try {
      BitBtnLettrageClick();
    } catch (const EGestion& e) {
      KelMessageDlg::Afficher(e.what(), mtError, mbOKSeul);
    }
  });
  XPBitBtnEditionJnl = new QPushButton("Edit. &Jnl...", this);
  XPBitBtnEditionJnl->setObjectName("XPBitBtnEditionJnl");
  XPBitBtnEditionJnl->setToolTip("Edition du journal");
  XPBitBtnEditionJnl->setEnabled(false);
  connect(XPBitBtnEditionJnl, &QPushButton::clicked, this, [this] { XPBitBtnEditionJnlClick(); });
  XPBitBtnSaisieSimple = new QPushButton("&Saisie simplifiée...", this);
  XPBitBtnSaisieSimple->setObjectName("XPBitBtnSaisieSimple");
  XPBitBtnSaisieSimple->setToolTip("Saisie simplifiée (ALT+S)");
  connect(XPBitBtnSaisieSimple, &QPushButton::clicked, this, [this] { XPBitBtnSaisieSimpleClick(); });
  BitBtnRechSomme = new QPushButton("Rec&h. écr...", this);
  BitBtnRechSomme->setObjectName("BitBtnRechSomme");
  BitBtnRechSomme->setToolTip("Recherche d'écriture");
  connect(BitBtnRechSomme, &QPushButton::clicked, this, [this] { BitBtnRechSommeClick(); });
  BitBtnEcrType = new QPushButton("Ecr. &tp.", this);
  BitBtnEcrType->setToolTip("Choix d'une écriture type (F3)");
  CBoutonListeORI = new QPushButton("Liste des DAZ", this);
  CBoutonListeORI->setProperty("Tag", 0);
  PopupMenuORI = new QMenu(CBoutonListeORI);
  CBoutonListeORI->setMenu(PopupMenuORI);
  CBoutonListeORI->setEnabled(false);
  // Each offer's command runs through CommandeORI, which keeps the exit checks quiet while the
  // entry is being filled and shows an error rather than letting it out.
  MenuItemsORI = CreerItemsOffresORI(PopupMenuORI, this,
                                     [this](int32_t Rang) { CommandeORI([this, Rang] { FSaisie->AccederORI(Rang); }); });
  PopupMenuTiers = new QMenu(this);
  MenuItemTiersDossier = PopupMenuTiers->addAction("Dossier...");
  MenuItemTiersCommun = PopupMenuTiers->addAction("Commun...");
  for (QAction* a : PopupMenuTiers->actions()) a->setProperty("ImageIndex", -1);
  CBoutonListeTiers = new QPushButton("T&iers", this);
  CBoutonListeTiers->setObjectName("CBoutonListeTiers");
  CBoutonListeTiers->setMenu(PopupMenuTiers);
  connect(MenuItemTiersDossier, &QAction::triggered, this, [this] { FSaisie->OuvrirFicheTiers(true); });
  connect(MenuItemTiersCommun, &QAction::triggered, this, [this] { FSaisie->OuvrirFicheTiers(false); });
  // The buttons are grouped in a panel of their own so that loading the list can disable them
  // together. The keys ask BoutonDisponible instead, which ignores the panel's state.
  PanelBouton = new QWidget(this);
  PanelBouton->setObjectName("PanelBouton");
  auto* boutons = new QHBoxLayout(PanelBouton);
  boutons->setContentsMargins(0, 0, 0, 0);
  for (QWidget* w : std::initializer_list<QWidget*>{BitBtnValider, BitBtnComptes, BitBtnGrandLivre, BitBtnNotes, BitBtnParametre,
                                                    BitBtnAbrev, BitBtnContr, BitBtnEcrType, CBoutonListeTiers, BitBtnLettrage,
                                                    XPBitBtnEditionJnl, XPBitBtnSaisieSimple, BitBtnRechSomme})
    boutons->addWidget(w);
  for (QWidget* w : std::initializer_list<QWidget*>{StaticTextSommeDeb, StaticTextSommeCre, LabelSoldeEcr, StaticTextSoldeDeb,
                                                    StaticTextSoldeCre, LabelBorJourDif, LabelMasque, CheckBoxExtournable, PanelBouton,
                                                    CBoutonListeORI, BoutonGED, BitBtnImgEcrGEd, XPSpeedButtonPaniere,
                                                    XPSpeedButtonVoirJournal, XPSpeedButtonDupLib, XPSpeedButtonTVA, CheckBoxArchiverGed, CBoutonListeVerrouiller, XPBitBtnDeplacerOUI, XPBitBtnDeplacerNON, XPBitBtnParamPaniere, XPBitBtnModifDateRoxa, XPBitBtnSupprEcr,
                                                    XPBitBtnReAnalyse, XPBitBtnOCR, LabelRoxaErr, LabelRoxaMtAjuste, XPBitBtnAnalytique, XPBitBtnEcheancier, ImageHelpPaniere, ImageHelp})
    totaux->addWidget(w);
  principal->addLayout(totaux);
  // The current account and the treasury of the journal.
  auto* infos = new QHBoxLayout();
  GroupBoxCpt = new QGroupBox("Libellé et solde du compte en cours (N et N+1)", this);
  auto* compte = new QHBoxLayout(GroupBoxCpt);
  StaticTextCptLib = new QLabel(GroupBoxCpt);
  StaticTextSoldeCompte = new QLabel(GroupBoxCpt);
  ImageNoteCpt = new QLabel(GroupBoxCpt);
  ImageNoteCpt->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(16, 16));
  ImageNoteCpt->setVisible(false);
  LabelNbNoteCompte = new QLabel(GroupBoxCpt);
  LabelNbNoteCompte->setVisible(false);
  for (QWidget* w : std::initializer_list<QWidget*>{StaticTextCptLib, StaticTextSoldeCompte, ImageNoteCpt, LabelNbNoteCompte})
    compte->addWidget(w);
  PanelTresorerie = new QGroupBox("Solde trésorerie", this);
  auto* tresorerie = new QHBoxLayout(PanelTresorerie);
  StaticTextSoldeCaisseDeb = new QLabel(PanelTresorerie);
  StaticTextSoldeCaisseCre = new QLabel(PanelTresorerie);
  tresorerie->addWidget(StaticTextSoldeCaisseDeb);
  tresorerie->addWidget(StaticTextSoldeCaisseCre);
  PanelTresorerie->setVisible(false);
  LabelCaisseCreditrice = new QLabel("Caisse créditrice", this);
  LabelCaisseCreditrice->setVisible(false);
  infos->addWidget(GroupBoxCpt);
  infos->addWidget(PanelTresorerie);
  infos->addWidget(LabelCaisseCreditrice);
  principal->addLayout(infos);
  // Called before the filter loop below: the list, its viewport and the search box need the filter
  // too, for the keys and for the mouse selection.
  ConstruireListe(this);

  // In a dialog each push button is auto-default, so Enter in a field would press one. Enter moves
  // from field to field here, and the posting has keys of its own.
  for (QPushButton* b : findChildren<QPushButton*>()) {
    b->setAutoDefault(false);
    b->setDefault(false);
  }
  // Includes the inner widgets, such as the line edits of the editable combos and the grids'
  // viewports. The event filter therefore compares the object received with those as well as with
  // the controls themselves.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);

  connect(BitBtnValiderJnl, &QPushButton::clicked, this, [this] {
    // With the basket open, the journal must be of the piece kind. If the frame is on, or if the
    // document is one for the frame and has been read, the document is analysed; in the other
    // cases the entry is opened for keying by hand.
    if (PaniereVisible()) {
      FSaisie->ReinitialiserReconnaissance(FFactureReconnue.get());
      if (!FSaisie->JournalPieceRequisPaniere()) return;
      TElementFacture* d = FFactureReconnue.get();
      if (ModeKELFact() || (d && d->ModeKELFact() && (FichierResultatROXAExiste() || d->FacturX()))) {
        LancerAnalyseDocument(false);
        return;
      }
    }
    FSaisie->OuvrirSaisieJournal(true);
  });
  connect(BitBtnValider, &QPushButton::clicked, this, [this] {
    // The mark that the user chose the period himself is dropped before posting, so the next
    // document is dated by its own reading.
    FSaisie->DateModifiee = false;
    // The basket's document filed with the entry needs the viewer's classification.
    if (!DataModuleBDDCommun().ModeAccesClient() && LierDocumentPaniere() && !ModeKELFact()) {
      // -1 tells that the viewer has no filing node chosen. The posting stops before anything is
      // written, so the entry stays as keyed.
      if (PlanClassementPaniere() == -1) {
        KelMessageDlg::Afficher("Pour permettre d'envoyer le document dans la GED, veuillez sélectionner un plan de "
                                "classement !",
                                mtWarning, mbOKSeul);
        return;
      }
    }
    // In frame mode the frame owns the entry and validates it by its own checks.
    if (ModeKELFact()) {
      // The lines are shown again only after a successful validation; a refused entry stays as it
      // is on screen.
      if (FCadreKELFact->ValiderEcriture(ArchiverDocumentCadre())) AfficherLignesDepuisCadre(-1, false);
      return;
    }
    FSaisie->Valider();
  });
  connect(BitBtnContr, &QPushButton::clicked, this, [this] {
    // The field left first has its exit checks run.
    if (QWidget* f = focusWidget()) SortieChamp(f);
    // Held during the counterpart, because filling the line moves the focus, and the fields left
    // on the way would run their exit checks on values half written.
    FEnTraitement = true;
    FSaisie->ContrepartieManuelle();
    FEnTraitement = false;
  });
  connect(BitBtnEcrType, &QPushButton::clicked, this, [this] { ChoisirEcritureType(); });
  // The account's balance is worked out apart from the keying. AttendreSoldeCompte starts this
  // timer, which looks twice a second and stops itself at the first look that finds the balance
  // ready.
  TimerThreadBalEnCours = new QTimer(this);
  TimerThreadBalEnCours->setInterval(500);
  connect(TimerThreadBalEnCours, &QTimer::timeout, this, [this] {
    if (!FSaisie->SoldeCompteDisponible()) return;
    TimerThreadBalEnCours->stop();
    AfficherSoldeCompte(FSaisie->SoldeCompteCourant());
  });
  // textEdited is sent for what the user types and not for setText. A number written by the
  // program is reported by DefinirTexte itself.
  for (QLineEdit* e : {EditPiece, EditFacture})
    connect(e, &QLineEdit::textEdited, this, [this, e] {
      FSaisie->NumeroModifie(e == EditPiece ? zsePiece : zseFacture);
      ZoneSuivanteSiPleine(e);
    });
  connect(XPBitBtnChoixJnl, &QPushButton::clicked, this, [this] {
    std::string code = S(EditJournal->text());
    // A user of the company chooses among the journals open to it.
    if (ChoisirJournal(code, JournauxRestreintsAccesEntreprise())) {
      // Reached when a journal was chosen. In the basket a journal that is not of the piece kind
      // stays in the field, but the form does not go on to the month.
      EditJournal->setText(Q(code));
      if (PaniereVisible() && !FSaisie->JournalPieceRequisPaniere()) return;
      if (FSaisie->ValiderJournalSaisi()) ComboBoxMois->setFocus();
    }
  });
  connect(BitBtnAbrev, &QPushButton::clicked, this, [this] {
    if (IAbregesSaisie* a = AbregesSaisie()) a->Basculer(this);
  });
  connect(BitBtnComptes, &QPushButton::clicked, this, [this] { ChoisirCompteDansLePlan(); });
  connect(BitBtnNotes, &QPushButton::clicked, this, [this] { BitBtnNotesClick(); });
  connect(BitBtnParametre, &QPushButton::clicked, this, [this] {
    // The installed window is copied before the call, as in AfficherParametresDossierSaisie. The
    // refresh below must come after it returns, to read the new parameters.
    const std::function<void()> afficher = ParametresDossierInstalles();
    if (!afficher) return;
    afficher();
    // The parameters may have changed the accounts' length and their search.
    EditCompte->SetLongueurCompte(0);
    DefinirRechercheCompte(TEditCompte::RechAutoCpt());
  });
  connect(BitBtnJournaux, &QPushButton::clicked, this, [this] {
    FenetresSaisie().AfficherJournal(S(EditJournal->text()));
    // The order counts: the table is read again first, then the list of journals is filled from
    // it, and then the code in the field is checked against the new list, since its journal may
    // have been changed or deleted.
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
    // The journal's node may have changed.
    FArbogedIdJournal = false;
    RemplirListeJournaux();
    FSaisie->ValiderJournalSaisi();
  });
  // Moves on when the text reaches the full length, two digits for the month and four for the
  // year. It does nothing while the list is open, where the arrows change the text, nor without
  // the focus, when the program writes the period.
  const auto suivantSiComplet = [this](QComboBox* Combo, int Longueur) {
    connect(Combo, &QComboBox::editTextChanged, this, [this, Combo, Longueur](const QString& t) {
      if (!Combo->view()->isVisible() && t.size() >= Longueur && Combo->hasFocus())
        focusNextChild();
    });
  };
  suivantSiComplet(ComboBoxMois, 2);
  suivantSiComplet(ComboBoxAnnee, 4);
  // A period the collaborator chose: a document whose date is not taken is dated in it.
  for (QComboBox* c : {ComboBoxMois, ComboBoxAnnee}) {
    // Both ways of choosing are watched, from the list and by typing. Neither signal is sent when
    // the program sets the combo, so a date taken from a document does not count as the user's
    // choice.
    connect(c, &QComboBox::activated, this, [this] { FSaisie->DateModifiee = true; });
    if (c->lineEdit()) connect(c->lineEdit(), &QLineEdit::textEdited, this, [this] { FSaisie->DateModifiee = true; });
  }
  connect(EditLibelle, &QLineEdit::textEdited, this, [this] {
    // The logic may have replaced what was typed by a longer text. The cursor is then put at the
    // end, for the user to go on after it.
    if (FSaisie->LibelleModifie(EditLibelle->cursorPosition())) EditLibelle->end(false);
    ZoneSuivanteSiPleine(EditLibelle);
  });
  connect(EditNbJour, &QLineEdit::textEdited, this, [this](const QString& t) {
    // At the second digit the day is checked, and the focus moves on if it is accepted. A single
    // digit waits for Enter.
    if (t.size() >= EditNbJour->maxLength() && FSaisie->JourQuitte()) ZoneSuivante(zseJour);
  });
}

void TFormSaisieEcr::ConstruireListe(QWidget* Parent) {
  // Relies on Construire having given the form a vertical layout first; the list and the search
  // panel are added at its foot.
  auto* principal = static_cast<QVBoxLayout*>(layout());
  PanelListeEcr = new QWidget(Parent);
  auto* liste = new QVBoxLayout(PanelListeEcr);
  liste->setContentsMargins(0, 0, 0, 0);
  DBGridLIGNE_ECRITURE = new TDBGrid(PanelListeEcr);
  DBGridLIGNE_ECRITURE->setObjectName("DBGridLIGNE_ECRITURE");
  DBGridLIGNE_ECRITURE->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGridLIGNE_ECRITURE->setEditTriggers(QAbstractItemView::NoEditTriggers);
  liste->addWidget(DBGridLIGNE_ECRITURE);
  principal->addWidget(PanelListeEcr);
  // Over the list, out of its layout.
  AdvWiiProgressBarChgmtGrille = new QProgressBar(PanelListeEcr);
  // A range from 0 to 0 makes Qt show a busy indicator, as the length of the loading is not known.
  AdvWiiProgressBarChgmtGrille->setRange(0, 0);
  AdvWiiProgressBarChgmtGrille->setTextVisible(false);
  AdvWiiProgressBarChgmtGrille->resize(105, 81);
  AdvWiiProgressBarChgmtGrille->setVisible(false);
  LabelChgmtThreadGrille = new QLabel("Vous pouvez continuer à saisir  pendant le chargement de la grille !", PanelListeEcr);
  LabelChgmtThreadGrille->adjustSize();
  LabelChgmtThreadGrille->setVisible(false);
  // The header numbers the shown columns, and FColonnesAffichees turns that into the list's
  // column. In a single-currency dossier without the verification mark, sections 0 to 11 are
  // columns 1 to 12 and section 12 is column 18. The bound is tested because the vector is rebuilt
  // each time the columns change.
  connect(DBGridLIGNE_ECRITURE->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int Section) {
    if (Section >= 0 && Section < static_cast<int>(FColonnesAffichees.size())) {
      FSaisie->ClicTitre(FColonnesAffichees[static_cast<size_t>(Section)]);
    }
  });
  PopupMenuListeEcriture = new QMenu(this);
  MenuItemModifier = PopupMenuListeEcriture->addAction("C&orrection d'anomalie");
  MenuItemSupprimer = PopupMenuListeEcriture->addAction("&Supprimer");
  MenuItemSupprimer->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
  MenuItemModifierDteJnl = PopupMenuListeEcriture->addAction("&Modifier/Copier écriture...");
  PopupMenuListeEcriture->addSeparator();
  MenuItemRechercherPrecedent = PopupMenuListeEcriture->addAction("Résultat précédent");
  MenuItemRechercherPrecedent->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Up));
  MenuItemRechercherSuivant = PopupMenuListeEcriture->addAction("Résultat suivant");
  MenuItemRechercherSuivant->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Down));
  PopupMenuListeEcriture->addSeparator();
  MenuItemCopierEcriture = PopupMenuListeEcriture->addAction("Co&pier l'écriture");
  MenuItemCollerEcriture = PopupMenuListeEcriture->addAction("Coller...");
  MenuItemCollerEcriture->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
  MenuItemNoteEcrValide = PopupMenuListeEcriture->addAction("Note de la pièce...");
  MenuItemNoteEcrValide->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
  MenuItemOuvrirDocument = PopupMenuListeEcriture->addAction("O&uvrir le document");
  PopupMenuListeEcriture->addSeparator();
  MenuItemReglementFacture = PopupMenuListeEcriture->addAction("Réglement facture...");
  MenuItemBdRemiseChq = PopupMenuListeEcriture->addAction("Bordereau remise de chèque");
  PopupMenuListeEcriture->addSeparator();
  for (QAction* a : PopupMenuListeEcriture->actions()) a->setShortcutContext(Qt::WidgetShortcut);
  // The commands of this menu that act on entries go through CommandeListe, which tests the right
  // and the item and shows the errors. The shortcuts read in ToucheChamp trigger these same
  // actions, so both paths share the tests.
  connect(MenuItemModifier, &QAction::triggered, this,
          [this] { CommandeListe(MenuItemModifier, [this] { FSaisie->CorrigerEcritureListe(); }); });
  connect(MenuItemSupprimer, &QAction::triggered, this,
          [this] { CommandeListe(MenuItemSupprimer, [this] { FSaisie->SupprimerEcrituresSelectionnees(); }); });
  connect(MenuItemReglementFacture, &QAction::triggered, this, [this] {
    CommandeListe(MenuItemReglementFacture, [this] {
      // The query stands on the row clicked, so its LE_CODE names the invoice to settle. The
      // installed function is called without a test because PreparerMenuListe hides the item when
      // there is none.
      TKELQuery& q = FSaisie->QueryLIGNE_ECRITURE();
      // A payment generated: the whole list again, by date, whatever its sort and filters were.
      if (ReglementFactureInstalle()(q.FieldByName("LE_CODE").AsInteger())) FSaisie->ChargerListeDefaut();
    });
  });
  connect(MenuItemBdRemiseChq, &QAction::triggered, this, [this] {
    CommandeListe(MenuItemBdRemiseChq, [this] {
      TKELQuery& q = FSaisie->QueryLIGNE_ECRITURE();
      // An open but empty list has no current entry, and reading its code would give a meaningless
      // number.
      if (q.Active() && !q.IsEmpty()) GenererBordereauRemiseChequeSaisie(q.FieldByName("ECR_CODE").AsInteger());
    });
  });
  connect(MenuItemModifierDteJnl, &QAction::triggered, this, [this] {
    CommandeListe(MenuItemModifierDteJnl, [this] {
      // An empty list means that nothing can be changed, so no window opens.
      const std::vector<int32_t> codes = FSaisie->EcrituresAModifierDateJournal();
      if (codes.empty()) return;
      // Read before the window, since the list is reloaded afterwards and this code is what brings
      // the cursor back to the same entry.
      const int32_t ancienne = FSaisie->QueryLIGNE_ECRITURE().FieldByName("ECR_CODE").AsInteger();
      TFormModifDteJnl modif(this);
      modif.SetLstEcrCode(codes);
      if (modif.AfficherFeuille() == mrOk) FSaisie->RechargerListeSur(ancienne);
    });
  });
  connect(MenuItemRechercherPrecedent, &QAction::triggered, this, [this] { FSaisie->ResultatPrecedent(); });
  connect(MenuItemRechercherSuivant, &QAction::triggered, this, [this] { FSaisie->ResultatSuivant(); });
  connect(MenuItemCollerEcriture, &QAction::triggered, this, [this] {
    CommandeListe(MenuItemCollerEcriture, [this] {
      // A pasted entry needs a journal to go to. The focus is put in the field first, so that it
      // is there when the message closes.
      if (Trim(EditJournal->text().toStdString()).empty()) {
        EditJournal->setFocus();
        KelMessageDlg::Afficher("ATTENTION !\r\nVous n'avez pas renseigné de code de journal.\r\nMerci d'en "
                                "selectionner un avant de continuer.",
                                mtWarning, mbOKSeul);
        return;
      }
      // The whole list is loaded again after a paste, because the new entries may fall anywhere in
      // its order.
      if (FormCollerEcriture().AfficherFeuille(FSaisie->Journal(), true)) FSaisie->ChargerListeDefaut();
    });
  });
  connect(MenuItemNoteEcrValide, &QAction::triggered, this, [this] {
    CommandeListe(MenuItemNoteEcrValide, [this] {
      TKELQuery& q = FSaisie->QueryLIGNE_ECRITURE();
      if (!q.Active() || q.IsEmpty()) return;
      // A slip has no piece: its note is the line's.
      const bool piece = FSaisie->EtatMenuListe(false).LibelleNote == "Note de la pièce...";
      // The entry's code is kept apart from the note's target: on a slip the note belongs to the
      // line, but the list is still brought back to the entry.
      const int32_t ecr = q.FieldByName("ECR_CODE").AsInteger();
      OuvrirNoteEcriture(piece ? ecr : q.FieldByName("LE_CODE").AsInteger(), piece, false, nullptr, false, "");
      FSaisie->RechargerListeSur(ecr);
    });
  });
  connect(MenuItemOuvrirDocument, &QAction::triggered, this, [this] {
    CommandeListe(MenuItemOuvrirDocument, [this] {
      // Two conditions: the link is that of a filed document, and the document service is allowed
      // to this user. Otherwise the command does nothing.
      const std::string lien = FSaisie->LienGEDListe();
      if (EstLienGED(lien) && ServicesDocumentsGED().Autorisee()) ServicesDocumentsGED().OuvrirDocument(IdDocumentLienGED(lien));
    });
  });
  connect(MenuItemCopierEcriture, &QAction::triggered, this,
          [this] { CommandeListe(MenuItemCopierEcriture, [this] { FSaisie->CopierEcrituresSelectionnees(); }); });
  // Enter and the double-click correct even while lines are keyed, to say why they cannot.
  connect(DBGridLIGNE_ECRITURE, &QAbstractItemView::doubleClicked, this,
          [this] { CommandeListe(nullptr, [this] { FSaisie->CorrigerEcritureListe(); }); });
  QMenu* origines = PopupMenuListeEcriture->addMenu("Filtrer l'origine des écritures");
  // One item for each origin from 0 to toeRobot, at the rank of its value. The same rank serves
  // the label, the filter and the tick set by PreparerMenuListe, so the labels must keep the order
  // of the enumeration.
  for (int i = 0; i <= toeRobot; ++i) {
    QAction* a = origines->addAction(LibellesOrigineEcr[i]);
    a->setCheckable(true);
    connect(a, &QAction::triggered, this, [this, i] { FSaisie->FiltrerOrigine(static_cast<TOrigineEcr>(i)); });
    MenuItemsFiltreOrigine.push_back(a);
  }
  MenuItemVerif = PopupMenuListeEcriture->addAction("Marquer comme vérifiées les écritures sélectionnées");
  connect(MenuItemVerif, &QAction::triggered, this, [this] { FSaisie->MarquerVerification(); });
  QMenu* verifs = PopupMenuListeEcriture->addMenu("Filtrer les écritures");
  const char* const libVerif[] = {"Toutes", "Vérifiées", "Non vérifiées"};
  // The labels follow TFiltreEcr in order: all, verified, not verified. The rank is passed as the
  // filter.
  for (int i = 0; i <= tfeNonVerifier; ++i) {
    QAction* a = verifs->addAction(libVerif[i]);
    connect(a, &QAction::triggered, this, [this, i] { FSaisie->FiltrerVerification(static_cast<TFiltreEcr>(i)); });
    MenuItemsFiltreVerif.push_back(a);
  }
  DBGridLIGNE_ECRITURE->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(DBGridLIGNE_ECRITURE, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    PreparerMenuListe();
    PopupMenuListeEcriture->popup(DBGridLIGNE_ECRITURE->viewport()->mapToGlobal(p));
  });
  // Search.
  PanelRechercher = new QWidget(Parent);
  auto* recherche = new QHBoxLayout(PanelRechercher);
  recherche->setContentsMargins(0, 0, 0, 0);
  RadioButtonDate = new QRadioButton("Date", Parent);
  RadioButtonPiece = new QRadioButton("Pièce", Parent);
  RadioButtonFacture = new QRadioButton("Facture", Parent);
  RadioButtonCompte = new QRadioButton("N° de compte", Parent);
  RadioButtonLibelle = new QRadioButton("Libellé", Parent);
  RadioButtonSomme = new QRadioButton("Somme", Parent);
  // The date is the kind searched by default, and LancerRecherche also starts from it.
  RadioButtonDate->setChecked(true);
  EditRecherche = new QLineEdit(Parent);
  EditRecherche->setToolTip("Recherche");
  BitBtnRechercherPrecedent = new QPushButton("<", Parent);
  BitBtnRechercherPrecedent->setToolTip("Résultat précédent Ctrl+Haut");
  BitBtnRechercherSuivant = new QPushButton(">", Parent);
  BitBtnRechercherSuivant->setToolTip("Résultat suivant Ctrl+Bas");
  // Enabled by ActiverResultatsRecherche when a search has found something. The keys and the menu
  // items look at these two buttons to know whether there is a result to go to.
  BitBtnRechercherPrecedent->setEnabled(false);
  BitBtnRechercherSuivant->setEnabled(false);
  CheckBoxRechercher = new QCheckBox("Plein é&cran", Parent);
  CheckBoxRechercher->setToolTip("Recherche plein écran");
  for (QRadioButton* r : {RadioButtonDate, RadioButtonPiece, RadioButtonFacture, RadioButtonCompte, RadioButtonLibelle,
                          RadioButtonSomme})
    r->setToolTip("Recherche");
  CheckBoxMois = new QCheckBox("M&ois en cours", Parent);
  CheckBoxMois->setToolTip("Limiter l'affichage des écritures au mois en cours");
  CheckBoxVoirFactures = new QCheckBox("Voir factures", Parent);
  CheckBoxVoirFactures->setObjectName("CheckBoxVoirFactures");
  CheckBoxVoirFactures->setFocusPolicy(Qt::NoFocus);
  CheckBoxVoirFactures->setVisible(false);
  connect(CheckBoxVoirFactures, &QCheckBox::clicked, this, [this](bool Coche) { CheckBoxVoirFacturesClick(Coche); });
  // Put in this panel's layout, the widgets become its children. Disabling or hiding the panel
  // therefore acts on the whole search, and the radio buttons, having one parent, exclude each
  // other.
  for (QWidget* w : std::initializer_list<QWidget*>{RadioButtonDate, RadioButtonPiece, RadioButtonFacture,
                                                    RadioButtonCompte, RadioButtonLibelle, RadioButtonSomme,
                                                    EditRecherche, BitBtnRechercherPrecedent, BitBtnRechercherSuivant,
                                                    CheckBoxRechercher, CheckBoxMois, CheckBoxVoirFactures})
    recherche->addWidget(w);
  principal->addWidget(PanelRechercher);
  // textChanged is also sent by setText, so PrerechercheCtrlF starts a search merely by writing
  // into the box. Each letter typed starts one too.
  connect(EditRecherche, &QLineEdit::textChanged, this, [this] { LancerRecherche(); });
  connect(BitBtnRechercherSuivant, &QPushButton::clicked, this, [this] { FSaisie->ResultatSuivant(); });
  connect(BitBtnRechercherPrecedent, &QPushButton::clicked, this, [this] { FSaisie->ResultatPrecedent(); });
  // toggled is sent as well when the box is set by DefinirMoisEnCours, and the list is then loaded
  // again for the new limit.
  connect(CheckBoxMois, &QCheckBox::toggled, this, [this](bool Coche) {
    FSaisie->MoisEnCours = Coche;
    FSaisie->ChargerListeDefaut();
  });
  connect(CheckBoxRechercher, &QCheckBox::toggled, this, [this](bool Coche) {
    // Full screen: the entry fields, the line grid and the entry's information (totals, current account, treasury)
    // give their room to the list.
    PanelSaisirEcr->setVisible(!Coche);
    StringGridLgnEcr->setVisible(!Coche);
    for (QWidget* w : std::initializer_list<QWidget*>{StaticTextSommeDeb, StaticTextSommeCre, StaticTextSoldeDeb,
                                                      StaticTextSoldeCre, GroupBoxCpt})
      w->setVisible(!Coche);
    // The treasury shows again as it was.
    for (QWidget* w : std::initializer_list<QWidget*>{PanelTresorerie, LabelCaisseCreditrice}) {
      if (Coche) {
        // The state is noted the first time only: a second pass would find the panel already
        // hidden and note that, and it would not come back. The "MasquePleinEcran" mark also keeps
        // the return path from touching a panel that was not hidden here.
        if (!w->property("MasquePleinEcran").toBool()) w->setProperty("VisibleAvantPleinEcran", w->isVisibleTo(this));
        w->setProperty("MasquePleinEcran", true);
        w->setVisible(false);
      } else if (w->property("MasquePleinEcran").toBool()) {
        w->setProperty("MasquePleinEcran", false);
        w->setVisible(w->property("VisibleAvantPleinEcran").toBool());
      }
    }
  });
}

// ---- Opening -------------------------------------------------------------------------------------------------------

void TFormSaisieEcr::SetJournal(const std::string& Code) { FSaisie->SetJournal(Code); }

// Prepares the form for one use, before it is shown. The lists are filled and the rights applied
// before the logic opens the entry, because the logic writes the month, the year and the journal
// into them. EcrCode and LeCode are passed on to the logic, which keeps the line to take back.
void TFormSaisieEcr::PreparerOuverture(int32_t EcrCode, int32_t LeCode) {
  // The windows the form opens (the journal master, a line's side windows) come with it.
  if (!FenetresSaisie().Disponible(IFenetresSaisie::fsJournal)) InstallerFenetresSaisie();
  // An account keyed that the dossier lacks is created through the account window.
  if (!TModifCompte().OperateurPresent()) InstallerFenetreCompteQt();
  // Lowered again for a form used a second time: Fermer leaves it raised, and the question on
  // closing would not be asked.
  FFermetureAutorisee = false;
  // Anything other than the text "True", a value not yet written included, leaves the option off.
  FDeplacementSurZones = KELRegistre::Lire(HKEY_CURRENT_USER, CleFenetreSaisieEcr, "DeplacementSurZones") == "True";
  CBoutonListeORI->setVisible(!DataModuleBDDCommun().ModeAccesClient());
  ComboBoxAnnee->clear();
  for (const int32_t a : TSaisieEcrStandard::AnneesProposees()) ComboBoxAnnee->addItem(Q(std::to_string(a)));
  ComboBoxAnnee->setCurrentIndex(-1);
  PanelNumFacture->setVisible(false);
  RemplirListeJournaux();
  // The journal master and the actions on stored entries follow the collaborator's rights on the dossier.
  BitBtnJournaux->setEnabled(AutoriserFonction("CJNX"));
  DBGridLIGNE_ECRITURE->setContextMenuPolicy(AutoriserFonction("CCOR") ? Qt::CustomContextMenu : Qt::NoContextMenu);
  BitBtnAbrev->setEnabled(AbregesSaisie() != nullptr);
  // Needs both an installed parameters window and one of two rights.
  BitBtnParametre->setEnabled(ParametresDossierSaisieInstalles() && (AutoriserFonction("TDOS") || AutoriserFonction("CPAR")));
  BitBtnComptes->setVisible(FenetresSaisie().Disponible(IFenetresSaisie::fsChoixCompte));
  CBoutonListeTiers->setEnabled(AutoriserFonction("CTIM"));
  // The three calls that follow read what this one has set, the multi-currency state and the
  // journal above all.
  FSaisie->PreparerOuverture(EcrCode, LeCode);
  AfficherEnteteDossier();
  AfficherModeDevises();
  if (!FSaisie->Journal().empty()) EditJournal->setText(Q(FSaisie->Journal()));
}

void TFormSaisieEcr::AfficherModeDevises() {
  // Shows or hides what belongs to currencies: the currency choice, the rate, four columns of the
  // list and the titles of the pivot amounts.
  const bool multi = FSaisie->EstMultiDevise();
  ComboBoxDevise->setVisible(multi);
  // A dossier not expressed in euros says so in its title, not by this label.
  LabelEuros->setVisible(!multi && !DossierNonExprimeEnEuro());
  AfficherTaux(multi);
  if (multi) {
    // Kept silent while it is refilled, so that nothing reacts to the items passing through it.
    // The box ends with nothing chosen.
    const QSignalBlocker bloque(ComboBoxDevise);
    TStringList devises;
    RemplirListeDevises(devises);
    ComboBoxDevise->clear();
    for (const std::string& d : devises) ComboBoxDevise->addItem(Q(d));
    ComboBoxDevise->setCurrentIndex(-1);
  }
  // The list's pivot amounts are in euros beside the currencies.
  for (size_t i = 0; i < FColonnesListe.size(); ++i) {
    if (FColonnesListe[i] == 10) FTitresListe[i] = multi ? "Débit Euros" : "Débit";
    if (FColonnesListe[i] == 11) FTitresListe[i] = multi ? "Crédit Euros" : "Crédit";
    // Visibility is changed in Columns() and takes effect in MajTitresTri, which rebuilds
    // FColonnesAffichees and applies the columns. Changing one without the other would shift the
    // numbers used by the drawing and by the header clicks.
    if (ColonneDevise(FColonnesListe[i])) DBGridLIGNE_ECRITURE->Columns()[i].Visible = multi;
    // The document mark only where documents may be filed and consulted by the collaborator.
    if (FColonnesListe[i] == 18) DBGridLIGNE_ECRITURE->Columns()[i].Visible = BoutonGED->GedAutorisee();
  }
  MajTitresTri();
}

// Keeps the field, its title and the tenth column of the line grid in step. The column is two
// pixels narrower than the field, and max keeps the width from going below zero.
void TFormSaisieEcr::AfficherTaux(bool Valeur) {
  EditTaux->setVisible(Valeur);
  StaticTextTaux->setVisible(Valeur);
  if (Valeur) EditTaux->setFixedHeight(EditNbJour->sizeHint().height());
  StringGridLgnEcr->setColumnHidden(9, !Valeur);
  StringGridLgnEcr->setColumnWidth(9, Valeur ? std::max(0, EditTaux->width() - 2) : 0);
}

// A disabled rate is shown on grey and emptied, so a rate left from the previous line cannot be
// taken for this one.
void TFormSaisieEcr::ActiverTaux(bool Valeur) {
  EditTaux->setEnabled(Valeur);
  QPalette p = EditTaux->palette();
  p.setColor(QPalette::Base, Valeur ? palette().color(QPalette::Base) : QColor(0xC0, 0xC0, 0xC0));
  EditTaux->setPalette(p);
  if (!Valeur) EditTaux->clear();
}

bool TFormSaisieEcr::ValiderTaux() {
  // A disabled field, an empty text and a readable number all pass. The warning is for a text that
  // is not a number, which is then selected for retyping.
  const std::string texte = Trim(EditTaux->text().toStdString());
  double taux = 0;
  if (!EditTaux->isEnabled() || texte.empty() || TryStrToFloat(texte, taux)) return true;
  KelMessageDlg::Afficher("Attention: Taux incorrect !", mtWarning, mbOKSeul);
  EditTaux->selectAll();
  return false;
}

void TFormSaisieEcr::FocusSiPossible(QWidget* Controle) {
  // Asking for the focus on a control that is disabled, hidden or out of the tab order would leave
  // the user nowhere, so the focus stays where it is.
  if (Controle != nullptr && Controle->isEnabled() && Controle->isVisible() && Controle->focusPolicy() & Qt::TabFocus)
    Controle->setFocus();
}

void TFormSaisieEcr::RemplirListeJournaux() {
  std::vector<std::string> codes, libelles;
  // The two lists run in parallel, a code and its name at the same rank, and must be given to the
  // field together.
  TSaisieEcrStandard::ListeJournaux(codes, libelles);
  EditJournal->SetListeCode(codes);
  EditJournal->SetListeLibelle(libelles);
}

void TFormSaisieEcr::AfficherEnteteDossier() {
  const TSaisieEcrStandard::TEnteteDossier e = TSaisieEcrStandard::EnteteDossier();
  LabelDateRevision->setText(Q(e.DateRevision));
  LabelCodeDossier->setText(Q(e.Code));
  LabelDateDossier->setText(Q(e.Exercice));
  LabelRS->setText(Q(e.RaisonSociale));
}

bool TFormSaisieEcr::AfficherFeuille(int32_t EcrCode, int32_t LeCode) {
  PreparerOuverture(EcrCode, LeCode);
  // A docked form is shown and the call returns at once; otherwise it runs as a modal window and
  // the call returns when it closes. The result is true in both cases and says nothing of what was
  // keyed.
  if (FenetreAncree()) {
    show();
  } else {
    TFormeModaleQt forme(*this);
    KELModal::Executer(forme);
  }
  return true;
}

void TFormSaisieEcr::Fermer(bool Ok) {
  // Raised first, so that the closing below passes OnCloseQuery without a question and without
  // closing the logic twice.
  FFermetureAutorisee = true;
  DecocherVoirFactures();
  // The basket is left before the logic closes, because leaving it saves its geometry, shows the
  // hidden windows again and resets the recognition. The button is raised by hand, as it was not
  // clicked.
  if (FModePaniere) {
    XPSpeedButtonPaniere->setChecked(false);
    XPSpeedButtonPaniereClick(false);
  }
  FermerAbreviations();
  FSaisie->Fermer();
  // The result is given after the logic has closed, so the caller that waits on it finds the entry
  // finished.
  FermerAvecResultat(Ok ? QDialog::Accepted : QDialog::Rejected);
  hide();
}

// ---- The view ------------------------------------------------------------------------------------------------------

QWidget* TFormSaisieEcr::Widget(TZoneSaisieEcr Zone) const {
  // The one place that ties the logic's zones to widgets. zseAutre, and a value not listed, give
  // null, which Focaliser, ActiverZone and ZoneFocus test. A new zone has to be added here and, to
  // be reached by Enter, in the order kept by ZoneSuivante.
  switch (Zone) {
    case zseJournal: return EditJournal;
    case zseDevise: return ComboBoxDevise;
    case zseMois: return ComboBoxMois;
    case zseAnnee: return ComboBoxAnnee;
    case zseJour: return EditNbJour;
    case zsePiece: return EditPiece;
    case zseFacture: return EditFacture;
    case zseCompte: return EditCompte;
    case zseCodeTVA: return EditTVACode;
    case zseLibelle: return EditLibelle;
    case zseDebit: return EditMonnaieDeb;
    case zseCredit: return EditMonnaieCre;
    case zseReglement: return EditListeRegl;
    case zseTaux: return EditTaux;
    case zseGrilleLignes: return StringGridLgnEcr;
    case zseListe: return DBGridLIGNE_ECRITURE;
    case zseRecherche: return EditRecherche;
    case zseAutre: break;
  }
  return nullptr;
}

std::string TFormSaisieEcr::Texte(TZoneSaisieEcr Zone) const {
  // Combos are tried first, then line edits, which covers the account and the code lists. The two
  // grids are neither and give an empty text.
  QWidget* w = Widget(Zone);
  if (auto* c = qobject_cast<QComboBox*>(w)) return S(c->currentText());
  if (auto* e = qobject_cast<QLineEdit*>(w)) return S(e->text());
  return std::string();
}

void TFormSaisieEcr::DefinirTexte(TZoneSaisieEcr Zone, const std::string& Texte) {
  // Writes a zone for the logic without setting off the handlers of a user's typing: with signals
  // open, a month written by the program could move the focus on to the year.
  QWidget* w = Widget(Zone);
  const QSignalBlocker bloque(w);
  if (auto* c = qobject_cast<QComboBox*>(w)) {
    // A currency is given by its letter: its item is "letter - label".
    const int i = Zone == zseDevise && Texte.size() == 1 ? c->findText(Q(Texte + " - "), Qt::MatchStartsWith)
                                                        : c->findText(Q(Texte));
    // A text not in the list gives -1, nothing chosen; an editable combo then still shows the text
    // through setEditText. The currency "E" is looked up as "E - " and so finds "E - Euros".
    c->setCurrentIndex(i);
    if (c->isEditable()) c->setEditText(Q(Texte));
  } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
    // The change is worked out before writing. The logic is told of a new piece or invoice number
    // when the text really differs, as typing would tell it; FSaisie is tested because the view
    // can be used before the logic is stored.
    const bool change = e->text() != Q(Texte);
    e->setText(Q(Texte));
    if (change && FSaisie && (Zone == zsePiece || Zone == zseFacture)) FSaisie->NumeroModifie(Zone);
  }
}

Currency TFormSaisieEcr::Montant(TZoneSaisieEcr Zone) const {
  // A zone that is not an amount gives zero here, and DefinirMontant ignores it.
  if (Zone == zseDebit) return EditMonnaieDeb->Montant();
  if (Zone == zseCredit) return EditMonnaieCre->Montant();
  return Currency();
}

void TFormSaisieEcr::DefinirMontant(TZoneSaisieEcr Zone, Currency Montant) {
  if (Zone == zseDebit) EditMonnaieDeb->SetMontant(Montant);
  if (Zone == zseCredit) EditMonnaieCre->SetMontant(Montant);
}

void TFormSaisieEcr::Focaliser(TZoneSaisieEcr Zone) {
  if (QWidget* w = Widget(Zone)) {
    // The previous value is kept and put back, since this is also called from code already in
    // progress: lowering the flag outright would let the next focus changes of that code run the
    // exit checks.
    const bool garde = FEnTraitement;
    FEnTraitement = true;
    w->setFocus();
    FEnTraitement = garde;
    // A day field the form cannot focus (disabled or hidden in it) leaves the entry where it was: traced only.
    if (Zone == zseJour && (!w->isEnabled() || !w->isVisibleTo(this)))
      KELLog::Ecrire("TFormSaisieEcr.Focaliser", "Erreur dans la focalisation du composant EditNbJours");
  }
}

void TFormSaisieEcr::ActiverZone(TZoneSaisieEcr Zone, bool Actif) {
  // The rate has its own way of being disabled, with its colour and its content, and so does not
  // take the general path.
  if (Zone == zseTaux) return ActiverTaux(Actif);
  if (QWidget* w = Widget(Zone)) w->setEnabled(Actif);
}

TZoneSaisieEcr TFormSaisieEcr::ZoneFocus() const {
  // The form's own focus, whether its window is the active one or not.
  QWidget* f = focusWidget();
  for (int z = zseJournal; z < zseAutre; ++z) {
    QWidget* w = Widget(static_cast<TZoneSaisieEcr>(z));
    if (w != nullptr && f != nullptr && (w == f || w->isAncestorOf(f))) return static_cast<TZoneSaisieEcr>(z);
  }
  return zseAutre;
}

IEditCompteSaisi& TFormSaisieEcr::EditCompteLigne() { return *EditCompte; }

// The three helps of the account field go together: search while typing, search by name and the
// drop-down list.
void TFormSaisieEcr::DefinirRechercheCompte(bool Active) {
  EditCompte->SetRechercheInc(Active);
  EditCompte->SetRechercheParLib(Active);
  EditCompte->SetAffListeDeroulante(Active);
}

bool TFormSaisieEcr::ChoisirJournal(std::string& Code, bool JnlIVolta) {
  return formesqt::ChoisirJournalDossier(Code, JnlIVolta);
}

bool formesqt::ChoisirJournalDossier(std::string& Code, bool JnlIVolta, const char* Titre, const std::string& Depart) {
  // The chooser works on the dossier's shared JOURNAL table. Its cursor is moved, and the chosen
  // code is read from the row it ends on.
  TKELTable& j = *DataModuleBDDCompta().TableJOURNAL();
  // The company's journals only, for the time of the chooser.
  struct TFiltreIVolta {
    TKELTable& Table;
    bool Actif;
    TFiltreIVolta(TKELTable& T, bool A) : Table(T), Actif(A) {
      // With no restriction the object leaves the table's filter as it is, on entry and on
      // leaving.
      if (!Actif) return;
      Table.SetOnFilterRecord([](TMemTable& D, bool& Accepter) { Accepter = D.FieldByName("JNL_IVOLTA").AsBoolean(); });
      Table.SetFiltered(true);
    }
    // Runs when the function returns, after the chosen code has been read, and also when the user
    // gives up or an exception passes. Left in place, the filter would hide journals from the
    // other users of this shared table.
    ~TFiltreIVolta() {
      if (!Actif) return;
      Table.SetFiltered(false);
      Table.SetOnFilterRecord(nullptr);
    }
  } filtre(j, JnlIVolta);
  // A cancelled choice returns before Code is written, so the caller keeps the code it had.
  if (!ChoisirLigne(j, "JNL_CODE",
                    {.Titre = Titre, .NomChamp = "Code journal", .Depart = Depart,
                     .Titres = {{"JNL_CODE", "Code journal"}, {"JNL_LIB", "Libellé"}}, .SeulesTitrees = true}))
    return false;
  Code = j.FieldByName("JNL_CODE").AsString();
  return true;
}

void TFormSaisieEcr::AfficherTitre(const std::string& Titre) { setWindowTitle(Q(Titre)); }

void TFormSaisieEcr::AfficherJournal(const std::string& Legende, bool Bloque) {
  // Written in both headers, as only one of them is visible at a time.
  StaticTextChoixJournal->setText(Q(Legende));
  StaticTextJournal->setText(Q(Legende));
  StaticTextChoixJournal->setProperty("Bloque", Bloque);
  // A journal blocked up to a date shows red.
  Colorer(StaticTextChoixJournal, StaticTextChoixJournal->property("Bloque").toBool() ? CouleurNommee("ROUGE_VR")
                                                                                       : QColor(Qt::white));
  // The logic may call this while it is being built, before FSaisie is set; the code is then taken
  // as empty and the document column is left alone.
  const std::string code = FSaisie ? FSaisie->Journal() : std::string();
  const bool facture = !code.empty() && JournalAvecNumFacture(code);
  PanelNumFacture->setVisible(facture);
  if (FSaisie) BoutonGED->SetJnlType(FSaisie->TypeJournalGED());
  // A slip journal gets the document mark column only where documents may be filed.
  if (FSaisie && !code.empty()) {
    const bool colonneGED = FSaisie->ModeBordereau() && BoutonGED->GedAutorisee();
    // The eleventh column exists for a slip journal where documents may be filed, and its presence
    // is what AfficherLigne tests. Going back to ten columns removes its cells.
    StringGridLgnEcr->setColumnCount(colonneGED ? 11 : 10);
    if (colonneGED) StringGridLgnEcr->setColumnWidth(10, 20);
  }
  // The lines' invoice column only for a journal that numbers its invoices.
  StringGridLgnEcr->setColumnHidden(2, !facture);
  // The invoice column may have just appeared or gone, which moves the titles after it.
  AlignerTitresKELFact();
}

void TFormSaisieEcr::AfficherPeriode(const std::string& Texte, bool NP1) {
  // The period is written in the read-only header, but the N+1 mark is set in both headers, since
  // the journal choice has its own.
  StaticTextDate->setText(Q(Texte));
  StaticTextNP1->setVisible(NP1);
  StaticTextJnlNP1->setVisible(NP1);
  // A month after the exercise takes the N+1 mark's colour.
  Colorer(StaticTextDate, NP1 ? StaticTextNP1->palette().color(QPalette::Window) : QColor(Qt::white));
}

void TFormSaisieEcr::AfficherMonnaie(const std::string& Texte, bool MonnaieDossier) {
  StaticTextMonnaie->setText(Q(Texte));
  // White for the dossier's own currency, yellow for another one, so that amounts keyed in a
  // foreign currency are noticed.
  Colorer(StaticTextMonnaie, MonnaieDossier ? QColor(Qt::white) : CouleurNommee("JAUNE_VR"));
}

void TFormSaisieEcr::AfficherPanneauChoix(bool Choix) {
  // The two headers are exact opposites; showing both or neither is not a state of the form.
  PanelSaisirJnl->setVisible(Choix);
  PanelAfficherJnl->setVisible(!Choix);
}

void TFormSaisieEcr::ActiverSaisie(bool Actif) {
  // Stored first, because ActiverBoutonsSaisie reads it a few lines below.
  FSaisieActive = Actif;
  PanelSaisirEcr->setEnabled(Actif);
  // Opening the keying does not enable the posting button: that waits for the logic, through
  // ActiverValider.
  if (!Actif) BitBtnValider->setEnabled(false);
  ActiverBoutonsSaisie();
  if (Actif) return;
  // No entry: the line fields keep nothing of the last one.
  for (QLineEdit* e : {EditNbJour, EditPiece, EditFacture, static_cast<QLineEdit*>(EditCompte),
                       static_cast<QLineEdit*>(EditTVACode), EditLibelle})
    e->clear();
  // The amounts have a value of their own beside their text, so they are set to zero rather than
  // cleared.
  EditMonnaieDeb->SetMontant(Currency());
  EditMonnaieCre->SetMontant(Currency());
  EditListeRegl->setText("R");
}

void TFormSaisieEcr::ActiverBoutonsSaisie() {
  // Works out each button from two facts, an entry being keyed and the frame being on. It has to
  // be called after either changes, and reads ModeKELFact() directly, so the frame must already be
  // shown or hidden.
  const bool cadre = ModeKELFact();
  // The frame keys its own header: the current account's ledger and notes stay offered there.
  BitBtnGrandLivre->setEnabled(FSaisieActive || cadre);
  BitBtnNotes->setEnabled((FSaisieActive || cadre) && NotesCompteSaisieInstallees());
  bool ecrituresTypes = false;
  // The standard entries are loaded to know whether there is at least one. That is done only when
  // the button could be offered, as the loading reads them again at each call.
  if (FSaisieActive && !cadre) {
    TMemTable liste;
    ListeEcrituresTypes(liste);
    ecrituresTypes = !liste.IsEmpty();
  }
  // Not offered while a standard entry is being keyed, that is while EcrType() holds a code.
  BitBtnEcrType->setEnabled(ecrituresTypes && FSaisie && FSaisie->EcrType().empty());
  BitBtnContr->setEnabled(FSaisieActive && !cadre);
  BitBtnLettrage->setEnabled(FSaisieActive && !cadre);
}

void TFormSaisieEcr::AfficherExtournable(bool Visible, bool Coche) {
  CheckBoxExtournable->setVisible(Visible);
  CheckBoxExtournable->setChecked(Coche);
}

bool TFormSaisieEcr::Extournable() const { return CheckBoxExtournable->isChecked(); }

void TFormSaisieEcr::AfficherJoursDifferents(bool Visible) {
  LabelBorJourDif->setVisible(Visible);
  ContexteBorJourDif->setVisible(Visible);
  if (!Visible) return;
  // The warning's place is known once the layout has taken it in.
  layout()->activate();
  // Places the explanation mark beside the warning, whose position has just been settled by the
  // layout.
  FormResize();
}

void TFormSaisieEcr::AfficherMasqueSaisie(const std::string& Texte, bool Visible) {
  LabelMasque->setText(Q(Texte));
  // The mask is offered only where the simplified entry button is itself shown.
  LabelMasque->setVisible(Visible && XPBitBtnSaisieSimple->isVisibleTo(this));
}

void TFormSaisieEcr::resizeEvent(QResizeEvent* Event) {
  // The base class goes first, so that the layout has its new sizes when the parts placed by hand
  // are moved.
  TFicheBDD::resizeEvent(Event);
  FormResize();
  AlignerTitresKELFact();
}

void TFormSaisieEcr::OuvrirListeReglements() {
  // The field already holds a letter, which would reduce the list to the modes beginning with it.
  // The filter is off while the list opens and back on for what is typed next.
  EditListeRegl->Filtrer = false;
  EditListeRegl->AfficherListe();
  EditListeRegl->Filtrer = true;
}

void TFormSaisieEcr::FormResize() {
  // The open list would stay at the field's former place, so it is closed.
  if (EditListeRegl->hasFocus()) EditListeRegl->FermerListe();
  // The label column of the grid follows the width of the label field above it, less two pixels.
  StringGridLgnEcr->setColumnWidth(5, std::max(0, EditLibelle->width() - 2));
  const QRect l = LabelBorJourDif->geometry();
  // This mark is outside the layout, which is why it is placed by hand and raised over its
  // neighbours.
  ContexteBorJourDif->move(l.x() + l.width() + 2, l.y());
  ContexteBorJourDif->raise();
  PositionnerHintPiece();
}

// The panel's layout gives the caption its width; the caption is only repainted at it.
void TFormSaisieEcr::PanelLibelleResize() { StaticTextLibelle->update(); }

void TFormSaisieEcr::PositionnerHintPiece() {
  // The floating warning is a window of its own, in screen coordinates, and does not follow the
  // form's layout. With no warning showing there is nothing to move.
  if (FHintPiece == nullptr || FChampHintPiece == nullptr || !FHintPiece->isVisible()) return;
  FHintPiece->move(FChampHintPiece->mapToGlobal(QPoint(0, FChampHintPiece->height() + 1)));
}

void TFormSaisieEcr::AfficherImagesTiers(int32_t Dossier, int32_t Commun) {
  for (const auto& [item, image] : {std::pair<QAction*, int32_t>{MenuItemTiersDossier, Dossier}, {MenuItemTiersCommun, Commun}}) {
    // The number is kept as a property beside the icon, so the state can be read back from the
    // action. A number other than the two known ones clears the icon.
    item->setProperty("ImageIndex", image);
    item->setIcon(image == ImageTiersExistant ? style()->standardIcon(QStyle::SP_FileDialogContentsView)
                  : image == ImageAjouterTiers ? style()->standardIcon(QStyle::SP_FileDialogNewFolder)
                                               : QIcon());
  }
}

void TFormSaisieEcr::AfficherLigne(int32_t Ligne, const TLigneEcriture& Enreg, bool Selectionner) {
  // The grid grows to hold the line, so the caller can show lines one after the other without
  // sizing it first. It does not shrink here.
  if (Ligne >= StringGridLgnEcr->rowCount()) StringGridLgnEcr->setRowCount(Ligne + 1);
  // The payment letter only where payment terms apply to the line's account in this journal.
  const bool reglement = Enreg.LE_REGL != '\0' && EstReglementActif(Enreg.CPT_CODE, FSaisie->NatureJournal());
  // The order is that of the grid's columns 0 to 9. Amounts come from the entry's currency fields,
  // not the pivot ones, a zero amount is left blank, and the rate has five decimals.
  std::vector<std::string> cellules = {Format("%.2d", Enreg.LE_JOUR), Enreg.LE_PIECE, Enreg.LE_FACTURE,
                                       Enreg.CPT_CODE, Enreg.TVA_CODE, Enreg.LE_LIB,
                                       TexteMontant(Enreg.LE_DEB_ORG), TexteMontant(Enreg.LE_CRE_ORG),
                                       reglement ? std::string(1, Enreg.LE_REGL) : std::string(),
                                       FloatToStrFixe(Enreg.LE_TAUX, 5)};
  for (int c = 0; c < static_cast<int>(cellules.size()); ++c) {
    // A new cell replaces the old one. The grid owns the cells it is given and deletes the one
    // replaced, which also drops a background left by MarquerLigneModifiee.
    auto* item = new QTableWidgetItem(Q(cellules[c]));
    if (c == 6 || c == 7 || c == 9) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (c == 8) item->setTextAlignment(Qt::AlignCenter);
    StringGridLgnEcr->setItem(Ligne, c, item);
  }
  // The slip journal's document column.
  if (StringGridLgnEcr->columnCount() > 10) StringGridLgnEcr->setItem(Ligne, 10, CelluleDocumentLigne(Enreg.LE_GED));
  if (Selectionner) StringGridLgnEcr->selectRow(Ligne);
}

QTableWidgetItem* TFormSaisieEcr::CelluleDocumentLigne(const std::string& Lien) const {
  // A document link shows the document's image, a bank-statement reference the statement's; the reference itself
  // stays in the cell (its data and tip).
  const int32_t image = EstLienGED(Lien) ? ImageListeGED : EstReferenceRUZ(Lien) ? ImageListePlanComptable : -1;
  // The cell is handed to the caller, whose setItem passes it to the grid. A link that is neither
  // a document nor a bank statement stays readable as text.
  auto* item = new QTableWidgetItem(image < 0 ? Q(Lien) : QString());
  item->setData(Qt::UserRole, Q(Lien));
  if (image >= 0) {
    item->setIcon(QIcon(ImageMarqueListe(*StringGridLgnEcr, image)));
    item->setToolTip(Q(Lien));
  }
  return item;
}

void TFormSaisieEcr::ViderLignes() {
  StringGridLgnEcr->clearContents();
  // One row is kept and left without cells: this is the state read elsewhere as an entry with no
  // line.
  StringGridLgnEcr->setRowCount(1);
}

void TFormSaisieEcr::SupprimerRangee(int32_t Ligne) {
  // The last row is emptied rather than removed, to keep the single empty row the other methods
  // expect. Otherwise the rows below move up by one, as the engine's lines must do too.
  if (StringGridLgnEcr->rowCount() <= 1)
    ViderLignes();
  else
    StringGridLgnEcr->removeRow(Ligne);
}

void TFormSaisieEcr::MarquerLigneModifiee(int32_t Ligne) {
  // The row under modification in the theme's green, the others as they are drawn normally.
  const QColor vert = CouleurQt(TGestionCouleur::StringToColorVR("VERT_VR"));
  for (int r = 0; r < StringGridLgnEcr->rowCount(); ++r)
    for (int c = 0; c < StringGridLgnEcr->columnCount(); ++c)
      if (QTableWidgetItem* item = StringGridLgnEcr->item(r, c)) item->setBackground(r == Ligne ? QBrush(vert) : QBrush());
  StringGridLgnEcr->selectRow(Ligne);
}

void TFormSaisieEcr::AfficherTotaux(Currency SommeDeb, Currency SommeCre, Currency SoldeDeb, Currency SoldeCre) {
  // The sums are written even at zero, while a zero balance is left blank: an entry with 120 in
  // debit and 120 in credit shows both sums and no balance.
  StaticTextSommeDeb->setText(Q(FloatToStrFixe(SommeDeb.EnDouble(), 2)));
  StaticTextSommeCre->setText(Q(FloatToStrFixe(SommeCre.EnDouble(), 2)));
  StaticTextSoldeDeb->setText(Q(TexteMontant(SoldeDeb)));
  StaticTextSoldeCre->setText(Q(TexteMontant(SoldeCre)));
}

void TFormSaisieEcr::BitBtnNotesClick() {
  // The second argument tells the notes window which exercise to open on: 10 when the keying is in
  // N+1, otherwise 0.
  OuvrirNotesCompteSaisie(FSaisie->CompteCourant(), FSaisie->SaisieNP1() ? 10 : 0);
}

void TFormSaisieEcr::AfficherCompteCourant(const std::string& Libelle, int32_t NbNotes) {
  // The mark and the number of notes appear together and only when there is at least one note.
  StaticTextCptLib->setText(Q(Libelle));
  LabelNbNoteCompte->setText(QString::number(NbNotes));
  ImageNoteCpt->setVisible(NbNotes != 0);
  LabelNbNoteCompte->setVisible(NbNotes != 0);
  // A long label takes two lines: the label, the balance and their group grow with it.
  const bool long_ = QString::fromStdString(Libelle).size() >= 31;
  // From 31 characters the name is wrapped and the heights go from 19 to 30 and from 41 to 52. The
  // length is counted in characters, so accents do not bring the limit nearer.
  const int hauteur = long_ ? 30 : 19;
  StaticTextCptLib->setWordWrap(long_);
  StaticTextCptLib->setMinimumHeight(hauteur);
  StaticTextSoldeCompte->setMinimumHeight(hauteur);
  GroupBoxCpt->setMinimumHeight(long_ ? 52 : 41);
}

void TFormSaisieEcr::AfficherSoldeCompte(Currency Solde) {
  // With no current account the balance is blank, which differs from an account whose balance is
  // zero.
  StaticTextSoldeCompte->setText(FSaisie->CompteCourant().empty() ? QString() : Q(FloatToStrFixe(Solde.EnDouble(), 2)));
}

void TFormSaisieEcr::AfficherTresorerie(bool Visible, Currency SoldeDeb, Currency SoldeCre, bool CaisseCreditrice) {
  // The basket's layout has no room for the treasury, so the request is not followed there.
  // XPSpeedButtonPaniereClick asks the logic again when the basket is left.
  PanelTresorerie->setVisible(Visible && !FModePaniere);
  StaticTextSoldeCaisseDeb->setText(Q(TexteMontant(SoldeDeb)));
  StaticTextSoldeCaisseCre->setText(Q(TexteMontant(SoldeCre)));
  LabelCaisseCreditrice->setVisible(Visible && CaisseCreditrice);
}

void TFormSaisieEcr::ActiverValider(bool Actif) { BitBtnValider->setEnabled(Actif); }

void TFormSaisieEcr::ListeRechargee() {
  // The selection holds codes taken from the former rows. It is emptied and the mode brought back
  // to single selection, so that the move just below selects the row the list now stands on.
  FSaisie->LstEcrCodeSelect.clear();
  FSelectionGrille = tsMono;
  MajTitresTri();
  TKELQuery& q = FSaisie->QueryLIGNE_ECRITURE();
  XPBitBtnEditionJnl->setEnabled(q.Active());
  if (q.Active() && !q.IsEmpty()) DeplacementListe();
}

void TFormSaisieEcr::XPBitBtnEditionJnlClick() {
  // The edition needs a journal service and a period; with a month or a year not yet entered it
  // does nothing.
  if (!EditionJournalSaisie() || FSaisie->Mois() < 1 || FSaisie->Annee() < 1) return;
  TEditionJournalSaisie e;
  const int32_t a = FSaisie->Annee(), m = FSaisie->Mois();
  // The period ends with the last day of the current month, and begins either on its first day or
  // with the exercise. For February 2024 with the month box ticked, it runs from the 1st to the
  // 29th.
  e.DateDeb = CheckBoxMois->isChecked() ? EncodeDate(a, m, 1) : DebutExercice();
  e.DateFin = EncodeDate(a, m, DaysInAMonth(a, m));
  e.Journal = FSaisie->Journal();
  EditionJournalSaisie()(e);
}

void TFormSaisieEcr::XPBitBtnSaisieSimpleClick() {
  // Only from a new entry that has not begun: -1 is that state, and EtatEcritureChange greys the
  // button for the others.
  if (!SaisieSimple() || FSaisie->NumEcr() != -1) return;
  const std::string dernier = SaisieSimple()(FSaisie->EnteteSaisieSimple());
  // When the logic resumes on what was keyed in the simplified window, it has placed the focus
  // itself. Otherwise the focus goes to the account if lines can be keyed, and if not to the
  // journal.
  if (FSaisie->ReprendreApresSaisieSimple(dernier)) return;
  if (PanelSaisirEcr->isEnabled())
    FocusSiPossible(EditCompte);
  else
    FocusSiPossible(EditJournal);
}

void TFormSaisieEcr::LabelRSAncClick() {
  // The dossier must not be blocked, and the check tells the user when it is. The header is read
  // again afterwards because its name or dates may have been changed.
  if (!FicheDossier() || !VerifierDossierNonBloque(true, true)) return;
  FicheDossier()(CodeDossierEnCours());
  AfficherEnteteDossier();
}

void TFormSaisieEcr::ActiverResultatsRecherche(bool Actif) {
  BitBtnRechercherPrecedent->setEnabled(Actif);
  BitBtnRechercherSuivant->setEnabled(Actif);
}

bool TFormSaisieEcr::PleinEcran() const { return CheckBoxRechercher->isChecked(); }

// Ticking the box sends its toggled signal, which is what rearranges the form; no further call is
// needed.
void TFormSaisieEcr::DefinirPleinEcran(bool Coche) { CheckBoxRechercher->setChecked(Coche); }

void TFormSaisieEcr::DefinirMoisEnCours(bool Coche) { CheckBoxMois->setChecked(Coche); }

void TFormSaisieEcr::showEvent(QShowEvent* Event) {
  // Runs each time the form is shown, so the rights and the installed services are looked at again
  // each time. Opening in basket mode is done at the first showing only.
  TFicheBDD::showEvent(Event);
  XPSpeedButtonPaniere->setVisible(BoutonGED->GedAutorisee());
  CheckBoxVoirFactures->setVisible(BoutonGED->GedAutorisee() && !DataModuleBDDCommun().ModeAccesClient());
  if (FPremierAffichage) {
    FPremierAffichage = false;
    // Run for the basket: the form opens in its mode.
    if (BoutonGED->GedAutorisee() && KELParametre::Existe("/SAISIEPANIERE")) {
      XPSpeedButtonPaniere->setChecked(true);
      XPSpeedButtonPaniereClick(true);
    }
  }
  // These four buttons depend on services other parts of the program install. Without the service
  // the button is hidden, not greyed.
  BitBtnLettrage->setVisible(LettrageSaisieInstalle());
  BitBtnGrandLivre->setVisible(GrandLivreRevisionInstalle());
  XPBitBtnEditionJnl->setVisible(EditionJournalSaisieInstallee());
  XPBitBtnSaisieSimple->setVisible(SaisieSimpleSaisieInstallee());
  for (QLabel* l : {LabelRS, LabelCodeDossier})
    l->setCursor(FicheDossierSaisieInstallee() ? Qt::PointingHandCursor : Qt::ArrowCursor);
  // Opened on a line of a stored entry: that line is taken back for modification. Otherwise, on the journal choice
  // the boxes come back as the user left them and the journal has the focus; on a stored entry, the line grid.
  const int32_t ligne = FSaisie->LigneDemandee();
  // The line is loaded unless it is already the one being modified, so showing the form again does
  // not load it twice over what was typed.
  if (ligne >= 0 && FSaisie->NumLgnCourant() != ligne) {
    StringGridLgnEcr->setCurrentCell(ligne, 0);
    FSaisie->ChargerLigneSaisie(ligne);
  } else if (ligne < 0 && PanelSaisirJnl->isVisibleTo(this)) {
    FSaisie->RestaurerCoches();
    FocusSiPossible(EditJournal);
  } else if (ligne < 0 && FSaisie->NumEcr() >= 0) {
    FocusSiPossible(StringGridLgnEcr);
  }
  // Opened with the form when the user had left it open the last time; FermerAbreviations is what
  // records that.
  IAbregesSaisie* abreges = AbregesSaisie();
  if (abreges != nullptr && !abreges->Visible() && TSaisieEcrStandard::AbreviationsAOuvrir()) abreges->Afficher(this);
}

void TFormSaisieEcr::FermerAbreviations() {
  IAbregesSaisie* abreges = AbregesSaisie();
  if (abreges == nullptr) return;
  // Recorded before the window is hidden, since afterwards it would be seen as closed and would
  // not open with the next form.
  TSaisieEcrStandard::EnregistrerAbreviations(abreges->Visible());
  abreges->Masquer();
}

void TFormSaisieEcr::MajTitresTri() {
  // Puts the sort's direction mark on the sorted column and rebuilds the list of shown columns.
  // The title is first stripped of any mark, so marks do not pile up.
  std::vector<TColumn>& colonnes = DBGridLIGNE_ECRITURE->Columns();
  for (size_t i = 0; i < colonnes.size(); ++i) {
    colonnes[i].Titre = TitreSansTri(FTitresListe[i]);
    if (FColonnesListe[i] == FSaisie->OrdreTriVisuEcr()) colonnes[i].Titre += FSaisie->SensTriVisuEcr();
  }
  // Must be rebuilt before the columns are applied, because the drawing and the header clicks
  // translate a model index through it.
  FColonnesAffichees.clear();
  for (size_t i = 0; i < colonnes.size(); ++i)
    if (colonnes[i].Visible) FColonnesAffichees.push_back(FColonnesListe[i]);
  DBGridLIGNE_ECRITURE->AppliquerColonnes();
}

// ---- The stored-entry list ----------------------------------------------------------------------------------------

void TFormSaisieEcr::DeplacementListe() {
  TKELQuery& q = FSaisie->QueryLIGNE_ECRITURE();
  // An empty list has no row to read, and the frame and the tooltip keep their last state.
  if (!q.Active() || q.IsEmpty()) return;
  DBGridLIGNE_ECRITURE->setToolTip(
      Q(BulleListeEcritures(q.FieldByName("LE_NOTE").AsString(), q.FieldByName("ECR_NOTE").AsString())));
  // The drawing compares each row's LE_CODE with this value to draw the cursor's frame, hence the
  // repaint that follows.
  FLgnVisuLeCode = q.FieldByName("LE_CODE").AsInteger();
  DBGridLIGNE_ECRITURE->viewport()->update();
  if (CheckBoxVoirFactures->isChecked()) AfficherDocumentListe();
  // With Ctrl held the mouse moves the cursor without touching the selection; the release of the
  // button will switch the entry. Otherwise single mode makes this entry the selection, and Shift
  // with the arrows adds it.
  if (FMultiSelectSouris) return;
  const int32_t code = q.FieldByName("ECR_CODE").AsInteger();
  if (FSelectionGrille == tsMono)
    SelectionnerEcritureListe(FSaisie->LstEcrCodeSelect, code, true, false);
  else if (FSelectionGrille == tsMultiEnCours)
    SelectionnerEcritureListe(FSaisie->LstEcrCodeSelect, code, false, false);
}

void TFormSaisieEcr::ClicListe(QMouseEvent* Souris) {
  // A click with another button leaves the selection as it is, so the menu opened by the right
  // button acts on the entries selected before.
  if (Souris->button() != Qt::LeftButton) {
    if (Souris->type() == QEvent::MouseButtonRelease) DBGridLIGNE_ECRITURE->viewport()->update();
    return;
  }
  // Ctrl held: the cursor's move leaves the selection alone and the click toggles the row's entry.
  const bool ctrl = (Souris->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
  // The press is seen before the cursor moves, so the flag is up when DeplacementListe runs. The
  // release does the selecting, on the row the cursor has reached.
  if (Souris->type() == QEvent::MouseButtonPress) {
    FMultiSelectSouris = ctrl;
    return;
  }
  FMultiSelectSouris = ctrl;
  TKELQuery& q = FSaisie->QueryLIGNE_ECRITURE();
  if (q.Active() && !q.IsEmpty())
    SelectionnerEcritureListe(FSaisie->LstEcrCodeSelect, q.FieldByName("ECR_CODE").AsInteger(), !ctrl, true);
  DBGridLIGNE_ECRITURE->viewport()->update();
}

void TFormSaisieEcr::SelectionnerTout() {
  TKELQuery& q = FSaisie->QueryLIGNE_ECRITURE();
  // Nothing to select in a closed or empty list, and no wait window for it.
  if (!q.Active() || q.IsEmpty()) return;
  TAttente attente("AttenteCTRLA");
  attente.SetPosition(0);
  // The progress is counted in rows, and the walk moves it every thousand rows and at the end.
  attente.SetValeurMax(q.RecordCount());
  attente.SetTexte("Copie en cours...");
  attente.SurTraitement = [this](TAttente* Sender) { AttenteCTRLASurTraitement(Sender); };
  attente.Executer();
}

// The walk adds each row's entry as a cursor move in multiple selection would, without the grid following every
// row nor the selection searched again for each of them; the controls come back even when the walk fails.
void TFormSaisieEcr::AttenteCTRLASurTraitement(TAttente* Sender) {
  TKELQuery& q = FSaisie->QueryLIGNE_ECRITURE();
  std::vector<int32_t>& selection = FSaisie->LstEcrCodeSelect;
  // The set answers at once whether a code is already selected, while the vector keeps the order.
  // An entry has several rows: with 7 already selected, rows of entries 7, 7 and 9 add 9 alone.
  std::unordered_set<int32_t> vus(selection.begin(), selection.end());
  FSelectionGrille = tsMultiEnCours;
  // The handler is put aside so the walk does not run DeplacementListe for each row, with its
  // tooltip, its repaint and its own search in the selection.
  auto apres = q.AfterScroll;
  q.AfterScroll = nullptr;
  q.DisableControls();
  try {
    int n = 0;
    for (q.First(); !q.Eof(); q.Next()) {
      const int32_t code = q.FieldByName("ECR_CODE").AsInteger();
      if (vus.insert(code).second) selection.push_back(code);
      if (++n % 1000 == 0) Sender->SetPosition(n);
    }
    Sender->SetPosition(n);
  } catch (...) {
    q.EnableControls();
    q.AfterScroll = apres;
    FSelectionGrille = tsMultiTermine;
    throw;
  }
  // The controls come back before the handler, so a move made by that return does not reach
  // DeplacementListe. The mode ends as "terminated", in which a move neither replaces the
  // selection nor adds to it.
  q.EnableControls();
  q.AfterScroll = apres;
  FSelectionGrille = tsMultiTermine;
}

void TFormSaisieEcr::PreparerMenuListe() {
  TKELQuery& q = FSaisie->QueryLIGNE_ECRITURE();
  // Called just before the menu opens and before a shortcut acts, so that both follow the row and
  // the selection of that moment. The rules come from the logic; the items that need a service or
  // an open list add their own test.
  const bool ouverte = q.Active() && !q.IsEmpty();
  const TEtatMenuListe e = FSaisie->EtatMenuListe(!KELPressePapier::Texte().empty());
  MenuItemModifier->setEnabled(e.Modifier);
  MenuItemSupprimer->setEnabled(e.Supprimer);
  MenuItemModifierDteJnl->setEnabled(e.ModifierDteJnl);
  MenuItemCopierEcriture->setEnabled(e.Copier);
  MenuItemCollerEcriture->setEnabled(e.Coller);
  MenuItemNoteEcrValide->setText(Q(e.LibelleNote));
  MenuItemNoteEcrValide->setEnabled(e.Note);
  MenuItemOuvrirDocument->setEnabled(ouverte && EstLienGED(FSaisie->LienGEDListe()) && ServicesDocumentsGED().Autorisee());
  MenuItemReglementFacture->setVisible(e.ReglementFactureVisible && ReglementFactureSaisieInstalle());
  MenuItemReglementFacture->setEnabled(e.ReglementFacture);
  MenuItemBdRemiseChq->setVisible(FSaisie->NatureJournal() == 3 && BordereauRemiseChequeSaisieInstalle());
  MenuItemBdRemiseChq->setEnabled(ouverte);
  // A row that can be copied also stands here for a row on which a search result can be followed.
  const bool ligne = e.Copier;
  MenuItemRechercherPrecedent->setEnabled(ligne && BitBtnRechercherPrecedent->isEnabled());
  MenuItemRechercherSuivant->setEnabled(ligne && BitBtnRechercherSuivant->isEnabled());
  const bool verifiee = ouverte && q.FieldByName("ECR_VERIF").AsString() == "O";
  // The wording depends on the number of entries selected and on whether the current one is
  // already marked "O".
  MenuItemVerif->setText(Q(LibelleMarqueVerification(FSaisie->LstEcrCodeSelect.size(), verifiee)));
  MenuItemVerif->setEnabled(ouverte && !FSaisie->LstEcrCodeSelect.empty());
  for (size_t i = 0; i < MenuItemsFiltreOrigine.size(); ++i)
    MenuItemsFiltreOrigine[i]->setChecked(static_cast<int>(i) == FSaisie->FiltreOrigineEnCours());
}

void TFormSaisieEcr::CommandeListe(QAction* Item, const std::function<void()>& Commande) {
  // The menu's policy carries the collaborator's right, set in PreparerOuverture, so without it
  // the keys are refused like the menu. A null item, as for Enter and the double-click, skips the
  // test on the item and keeps the one on the right.
  if (DBGridLIGNE_ECRITURE->contextMenuPolicy() != Qt::CustomContextMenu || (Item != nullptr && !Item->isEnabled()))
    return;
  try {
    Commande();
  } catch (const EGestion& e) {
    KelMessageDlg::Afficher(e.what(), mtError, mbOKSeul);
  }
}

// The qualified name calls the free function; without it the method would call itself.
bool TFormSaisieEcr::RefusModifEcritureEIC(int32_t EcrEIC) { return kel::RefusModifEcritureEIC(EcrEIC); }

void TFormSaisieEcr::QuitterPleinEcran() { CheckBoxRechercher->setChecked(false); }

void TFormSaisieEcr::LancerRecherche() {
  // The date is the kind taken when no other button is checked. The buttons exclude each other, so
  // at most one of the tests below changes it.
  TTypeRechercheEcr type = treDate;
  if (RadioButtonPiece->isChecked()) type = trePiece;
  if (RadioButtonFacture->isChecked()) type = treFacture;
  if (RadioButtonCompte->isChecked()) type = treCompte;
  if (RadioButtonLibelle->isChecked()) type = treLibelle;
  if (RadioButtonSomme->isChecked()) type = treSomme;
  FSaisie->Rechercher(type, S(EditRecherche->text()));
}

void TFormSaisieEcr::PrerechercheCtrlF() {
  // Fills the search from the field being keyed. From the day, the period is joined to it: day 15
  // with 03 and 2024 gives "15/03/2024". From any other control the search box only takes the
  // focus.
  const TZoneSaisieEcr z = ZoneFocus();
  std::string texte;
  QRadioButton* radio = nullptr;
  switch (z) {
    case zseJour:
      radio = RadioButtonDate;
      texte = S(EditNbJour->text()) + "/" + S(ComboBoxMois->currentText()) + "/" + S(ComboBoxAnnee->currentText());
      break;
    case zseFacture: radio = RadioButtonFacture; texte = S(EditFacture->text()); break;
    case zsePiece: radio = RadioButtonPiece; texte = S(EditPiece->text()); break;
    case zseCompte: radio = RadioButtonCompte; texte = S(EditCompte->text()); break;
    case zseLibelle: radio = RadioButtonLibelle; texte = S(EditLibelle->text()); break;
    case zseDebit:
    case zseCredit:
      radio = RadioButtonSomme;
      texte = S((z == zseDebit ? EditMonnaieDeb : EditMonnaieCre)->text());
      break;
    default: break;
  }
  if (radio != nullptr) {
    // The kind is set before the text, because writing the text starts the search at once, with
    // the kind checked at that moment.
    radio->setChecked(true);
    EditRecherche->setText(Q(texte));
  }
  EditRecherche->setFocus();
}

// ---- Keys ----------------------------------------------------------------------------------------------------------

void TFormSaisieEcr::ZoneSuivante(TZoneSaisieEcr Zone) {
  // The order in which Enter goes through the line. The loop takes the first visible and enabled
  // zone after the given one; after the last there is none and the focus stays. The payment mode
  // and the rate come last and are left by rules of their own, in ToucheChamp.
  static const TZoneSaisieEcr ordre[] = {zseJour,    zsePiece, zseFacture, zseCompte,    zseCodeTVA,
                                         zseLibelle, zseDebit, zseCredit,  zseReglement, zseTaux};
  bool trouve = false;
  for (const TZoneSaisieEcr z : ordre) {
    if (trouve) {
      QWidget* w = Widget(z);
      if (w->isVisibleTo(this) && w->isEnabled() && !(z == zseFacture && !PanelNumFacture->isVisibleTo(this))) {
        Focaliser(z);
        return;
      }
    }
    // Tested at the end of the turn, so that the zone itself is not taken as its own successor.
    if (z == Zone) trouve = true;
  }
}

void TFormSaisieEcr::ZoneSuivanteSiPleine(QLineEdit* Champ) {
  // Acts on a full field that has the focus in a visible form, and not while the form is itself
  // filling it. A field whose text is set by the program is thus not left.
  if (FEnTraitement || !isVisible() || !Champ->hasFocus() || Champ->text().size() < Champ->maxLength()) return;
  const TZoneSaisieEcr z = Champ == EditPiece ? zsePiece : Champ == EditFacture ? zseFacture : zseLibelle;
  // The field is left as by Tab: its exit rules first.
  SansException([this, z] {
    FEnTraitement = true;
    if (z == zseLibelle) FSaisie->LibelleQuitte();
    else FSaisie->SortieNumeroOuMontant(z);
    FEnTraitement = false;
    ZoneSuivante(z);
    return true;
  });
}

void TFormSaisieEcr::EntreeLibelle() {
  // The side to go to is asked after the label's exit, which may have changed the line on which it
  // depends.
  FSaisie->LibelleQuitte();
  Focaliser(FSaisie->ZoneMontantApresLibelle());
}

// The button's own state: the keys go on while the list loads, which only keeps the mouse off the panel.
bool TFormSaisieEcr::BoutonDisponible(const QPushButton* Bouton) const { return Bouton->isEnabledTo(PanelBouton); }

bool TFormSaisieEcr::ToucheFormulaire(QObject* Objet, QKeyEvent* Touche) {
  // The keys that act from any field. True means that the key has been used and goes no further;
  // false passes it to ToucheChamp and then to the control. The keypad flag is removed from the
  // modifiers, so the keypad's Enter with Shift posts like the main one.
  const int k = Touche->key();
  const Qt::KeyboardModifiers m = Touche->modifiers() & ~Qt::KeypadModifier;
  const bool entree = k == Qt::Key_Return || k == Qt::Key_Enter;
  // Posting by the keys is the button's command, with its checks.
  if (entree && m == Qt::ShiftModifier) {
    // The signal is sent directly instead of through click(), which does nothing on a disabled
    // button. While the list loads the whole panel is disabled, yet the entry can still be posted
    // from the keyboard.
    if (BoutonDisponible(BitBtnValider)) emit BitBtnValider->clicked();
    return true;
  }
  // The calculator has an Escape of its own, which closes it and goes back to the amount without
  // giving up the entry.
  if (k == Qt::Key_Escape && Objet != EditCalculatrice) {
    FSaisie->Echap();
    return true;
  }
  if (m == Qt::ControlModifier && (k == Qt::Key_Up || k == Qt::Key_Down)) {
    QPushButton* b = k == Qt::Key_Up ? BitBtnRechercherPrecedent : BitBtnRechercherSuivant;
    if (b->isEnabled()) b->click();
    return true;
  }
  if (m == Qt::ControlModifier && k == Qt::Key_F) {
    PrerechercheCtrlF();
    return true;
  }
  if (m == Qt::ControlModifier && k == Qt::Key_M && FModePaniere) {
    XPBitBtnModifDateRoxaClick();
    return true;
  }
  if (m == Qt::ControlModifier && k == Qt::Key_O && FModePaniere) {
    XPBitBtnOCRClick();
    return true;
  }
  // The navigator would move to the exercise of the document's date; none is attached.
  if (m == Qt::ControlModifier && k == Qt::Key_E && FModePaniere && FFactureReconnue &&
      FFactureReconnue->Date().Text != "0" && !Trim(FFactureReconnue->Date().Text).empty())
    return true;
  if (k == Qt::Key_F2 && m == Qt::ControlModifier && Objet == EditListeRegl) {
    // The same key opens and closes the list.
    if (EditListeRegl->ListBox()->isVisible())
      EditListeRegl->FermerListe();
    else
      OuvrirListeReglements();
    return true;
  }
  if (k == Qt::Key_F2 && m == Qt::NoModifier) {
    // In basket mode with the journal not shown, the stored-entry list is out of sight: the line grid instead.
    const bool listeCachee = XPSpeedButtonPaniere->isChecked() && !XPSpeedButtonVoirJournal->isChecked();
    if ((StringGridLgnEcr->item(0, 3) != nullptr && StringGridLgnEcr->isVisible() && !StringGridLgnEcr->hasFocus()) ||
        listeCachee)
      StringGridLgnEcr->setFocus();
    else
      DBGridLIGNE_ECRITURE->setFocus();
    return true;
  }
  if (k == Qt::Key_F5 && m == Qt::NoModifier) {
    if (BoutonDisponible(BitBtnAbrev)) emit BitBtnAbrev->clicked();
    return true;
  }
  // The VAT code's list keeps its own F4 (open or close the list).
  if (k == Qt::Key_F4 && !(m & Qt::AltModifier) && Objet != EditTVACode) {
    if (BoutonDisponible(BitBtnNotes)) BitBtnNotesClick();
    return true;
  }
  if (k == Qt::Key_F6 && !(m & Qt::ControlModifier)) {
    ChoisirCompteDansLePlan();
    return true;
  }
  if (k == Qt::Key_F6 && m == Qt::ControlModifier) {
    if (GrandLivreRevisionInstalle() && BoutonDisponible(BitBtnGrandLivre)) BitBtnGrandLivreClick();
    return true;
  }
  if (k == Qt::Key_F3 && m == Qt::NoModifier) {
    if (BoutonDisponible(BitBtnEcrType)) ChoisirEcritureType();
    return true;
  }
  if (k == Qt::Key_F3 && m == Qt::ControlModifier) {
    // The field left has its exit checks run first: the account keyed is the settlement's.
    if (PanelSaisirEcr->isEnabled()) {
      // SortieChamp lowers FEnTraitement when it ends, so the flag is raised again after it and
      // not before.
      SortieChamp(Objet);
      FEnTraitement = true;
      if (Objet == EditCompte && !FSaisie->CompteQuitte()) {
        FEnTraitement = false;
        return true;
      }
      FSaisie->SelectionFacturesReglement();
      FEnTraitement = false;
    }
    return true;
  }
  if (k == Qt::Key_F10 && m == Qt::NoModifier) {
    // With the line fields disabled there is no entry to complete; the key is still used up, so
    // that the control does not receive it.
    if (PanelSaisirEcr->isEnabled()) SaisieTVAAutomatique();
    return true;
  }
  if (k == Qt::Key_F8 && m == Qt::NoModifier) {
    if (BoutonDisponible(BitBtnContr) && PanelSaisirEcr->isEnabled()) {
      SortieChamp(Objet);
      FEnTraitement = true;
      FSaisie->ContrepartieManuelle();
      FEnTraitement = false;
    }
    return true;
  }
  if (k == Qt::Key_F9 && m == Qt::NoModifier) {
    // The window makes sense only where a VAT code can be typed. The logic is told of both
    // outcomes, a choice or none, and the focus goes back to the code only after a choice.
    if (PanelSaisirEcr->isEnabled() && EditTVACode->isVisibleTo(this) && EditTVACode->isEnabled()) {
      TFormChoixDateEcrTVA choix(this);
      const bool choisi = choix.ShowModal() == mrOk;
      FSaisie->ChoixCodeTVA(choisi, choix.CodeTVA(), choix.DateTVA());
      if (choisi) {
        EditTVACode->setFocus();
        EditTVACode->selectAll();
      }
    }
    return true;
  }
  // Runs from the amount that has the focus, and the cast is right because the test has just
  // established which of the two it is.
  if (k == Qt::Key_F12 && m == Qt::NoModifier && (Objet == EditMonnaieDeb || Objet == EditMonnaieCre)) {
    OuvrirCalculatriceMontant(static_cast<TEditMonnaie*>(Objet));
    return true;
  }
  if (k == Qt::Key_F11 && Objet == EditPiece) {
    FSaisie->PieceSuivante();
    EditPiece->selectAll();
    return true;
  }
  if (k == Qt::Key_F11 && (Objet == EditMonnaieDeb || Objet == EditMonnaieCre)) {
    InverserMontantsSaisis(static_cast<TEditMonnaie*>(Objet));
    return true;
  }
  // "+" posts from any field except the label, where it may be part of the text, and the
  // calculator, where it is the addition. It is recognised by the character, so it works from the
  // keypad too.
  if (Touche->text() == "+" && BoutonDisponible(BitBtnValider) && Objet != EditLibelle && Objet != EditCalculatrice) {
    emit BitBtnValider->clicked();
    return true;
  }
  return false;
}

void TFormSaisieEcr::ChoisirCompteDansLePlan() {
  // The chart may not be available in this program, and no account can be entered while the fields
  // are disabled.
  if (!PanelSaisirEcr->isEnabled() || !FenetresSaisie().Disponible(IFenetresSaisie::fsChoixCompte)) return;
  FEnTraitement = true;
  FSaisie->ChoisirCompteDansLePlan();
  FEnTraitement = false;
}

void TFormSaisieEcr::OuvrirCalculatriceMontant(TEditMonnaie* Montant) {
  // The logic notes the side first, because Escape and the computed result go back to it through
  // SensF12().
  FSaisie->OuvrirCalculatrice(Montant == EditMonnaieDeb ? zseDebit : zseCredit);
  // Turns what was typed into the field's amount, which the next line reads. A zero amount opens
  // an empty calculator instead of one holding a zero to erase.
  Montant->Valider();
  EditCalculatrice->setText(Montant->Montant().Brut() == 0 ? QString() : Montant->text());
  EditCalculatrice->setVisible(true);
  // The amount is being left for its calculator, which is not an exit: its checks must not run.
  FEnTraitement = true;
  EditCalculatrice->setFocus();
  FEnTraitement = false;
  EditCalculatrice->end(false);
}

void TFormSaisieEcr::InverserMontantsSaisis(TEditMonnaie* Depuis) {
  // Both texts are turned into amounts before they are read. With 120 in debit and nothing in
  // credit, the credit ends with 120, the debit with zero, and the focus is in the credit, so it
  // stays with the amount.
  EditMonnaieDeb->Valider();
  EditMonnaieCre->Valider();
  const Currency d = EditMonnaieDeb->Montant(), c = EditMonnaieCre->Montant();
  Focaliser(Depuis == EditMonnaieDeb ? zseCredit : zseDebit);
  EditMonnaieDeb->SetMontant(c);
  EditMonnaieCre->SetMontant(d);
  FSaisie->MontantsSaisisInverses();
}

bool TFormSaisieEcr::ToucheVisuPaniere(QObject* Objet, QKeyEvent* Touche) {
  auto* visu = qobject_cast<TFormVisuPanierePDF*>(FVisuPaniere.data());
  // With no viewer open the keys follow the form's ordinary path.
  if (visu == nullptr || !visu->isVisible()) return false;
  // From the journal, currency and period fields the basket viewer's keys go to the viewer first.
  bool champ = Objet == EditJournal;
  // An editable combo receives its keys through its line edit, so both objects are compared.
  for (QComboBox* c : {ComboBoxDevise, ComboBoxMois, ComboBoxAnnee, ComboBoxMoisFact, ComboBoxAnneeFact})
    champ = champ || Objet == c || (c->lineEdit() != nullptr && Objet == c->lineEdit());
  if (!champ) return false;
  int touche = Touche->key();
  return visu->GestionTouches(touche, Touche->modifiers());
}

bool TFormSaisieEcr::ToucheChamp(QObject* Objet, QKeyEvent* Touche) {
  // The keys of one field, tried when ToucheFormulaire has not used them. In most fields Enter
  // runs the exit rules and goes to the next zone, and F7 recalls a value first. FEnTraitement is
  // raised around the logic's calls so the focus changes they cause do not run the exit rules a
  // second time.
  const int k = Touche->key();
  const bool entree = k == Qt::Key_Return || k == Qt::Key_Enter;
  const QString t = Touche->text();
  const bool chiffre = t.size() == 1 && t[0].isDigit();
  // The keys that edit or move without typing; the numeric fields let them through while they drop
  // letters.
  const bool edition = k == Qt::Key_Backspace || k == Qt::Key_Delete || k == Qt::Key_Left || k == Qt::Key_Right ||
                       k == Qt::Key_Tab || k == Qt::Key_Home || k == Qt::Key_End;
  if (Objet == EditJournal && entree) {
    // A journal taken from the list is in the field already.
    EditJournal->FermerListe();
    // A refused journal keeps the focus. An accepted one leads to the currency where there is one
    // to choose, otherwise to the month.
    if (FSaisie->ValiderJournalSaisi()) {
      (ComboBoxDevise->isVisible() ? ComboBoxDevise : ComboBoxMois)->setFocus();
      // With the basket the journal chosen keys the document shown.
      if (PaniereVisible() && FSaisie->JournalPieceRequisPaniere()) {
        FSaisie->ReinitialiserReconnaissance(FFactureReconnue.get());
        LancerAnalyseDocument(false);
      }
    }
    return true;
  }
  const bool comboMois = Objet == ComboBoxMois || Objet == ComboBoxMois->lineEdit();
  const bool comboAnnee = Objet == ComboBoxAnnee || Objet == ComboBoxAnnee->lineEdit();
  if (comboMois || comboAnnee) {
    if (entree) {
      // Enter in the year starts the entry, as the button beside it does; in the month it goes to
      // the next control.
      if (comboAnnee)
        BitBtnValiderJnl->click();
      else
        focusNextChild();
      return true;
    }
    // A printable character that is neither a digit nor a point is swallowed, so letters cannot be
    // typed in the period. Anything else goes on to the combo.
    if (!t.isEmpty() && !chiffre && t != "." && !edition && t[0].isPrint()) return true;
    return false;
  }
  if (Objet == ComboBoxDevise && entree) {
    ComboBoxMois->setFocus();
    return true;
  }
  // The frame's period: Enter moves on.
  if ((Objet == ComboBoxMoisFact || Objet == ComboBoxAnneeFact) && entree) {
    focusNextChild();
    return true;
  }
  if (Objet == BitBtnValiderJnl && entree) {
    BitBtnValiderJnl->click();
    return true;
  }
  if (Objet == EditNbJour) {
    if (entree) {
      // The day is checked first, and a refused day keeps the focus.
      if (FSaisie->JourQuitte()) ZoneSuivante(zseJour);
      return true;
    }
    if (k == Qt::Key_F7) {
      FSaisie->RappelF7(zseJour);
      if (FSaisie->JourQuitte()) ZoneSuivante(zseJour);
      return true;
    }
    return !t.isEmpty() && !chiffre && t != "." && !edition && t[0].isPrint();
  }
  if (Objet == EditPiece || Objet == EditFacture || Objet == EditTVACode) {
    const TZoneSaisieEcr z = Objet == EditPiece ? zsePiece : Objet == EditFacture ? zseFacture : zseCodeTVA;
    // The double quote is refused in these three fields.
    if (t == "\"") return true;
    // A space typed in a VAT code is replaced by an underscore.
    if (Objet == EditTVACode && t == " ") {
      EditTVACode->insert("_");
      return true;
    }
    // Enter in the VAT code's open list chooses the code.
    if (Objet == EditTVACode && entree && EditTVACode->ListBox()->isVisible()) return false;
    if (k == Qt::Key_F7 || entree) {
      if (k == Qt::Key_F7) FSaisie->RappelF7(zsePiece);
      FEnTraitement = true;
      // The VAT code's exit can keep the user in the field. For a number the exit is run and the
      // comma expression gives true, so the form goes on whatever the check displayed.
      const bool suite = z == zseCodeTVA ? FSaisie->SortieCodeTVA() : (FSaisie->SortieNumeroOuMontant(z), true);
      FEnTraitement = false;
      if (suite) ZoneSuivante(z);
      return true;
    }
    return false;
  }
  if ((Objet == EditListeRegl || Objet == EditTaux) && entree) {
    // An unreadable rate keeps the focus; the message has been shown by ValiderTaux.
    if (Objet == EditTaux && !ValiderTaux()) return true;
    FEnTraitement = true;
    // From the payment mode, its own exit must accept the letter first. The second argument tells
    // the logic whether a rate is still to be keyed before the line is written.
    if (Objet == EditTaux || FSaisie->SortieReglement())
      FSaisie->EntreeReglement(Objet == EditTaux, EditTaux->isVisibleTo(this) && EditTaux->isEnabled());
    FEnTraitement = false;
    return true;
  }
  if (Objet == EditCalculatrice) {
    // The point of the keypad is turned into the decimal comma, as in the search by amount.
    if (t == ".") {
      EditCalculatrice->insert(",");
      return true;
    }
    if (entree) {
      // An empty formula counts as zero, so that Enter on an empty calculator gives an amount and
      // not an error.
      if (EditCalculatrice->text().trimmed().isEmpty()) EditCalculatrice->setText("0");
      try {
        FEnTraitement = true;
        FSaisie->CalculerFormule(S(EditCalculatrice->text()));
      } catch (const EGestion& e) {
        KelMessageDlg::Afficher(e.what(), mtError, mbOKSeul);
      }
      // Placed after the catch, so the flag is lowered for a formula that fails as well; the
      // calculator then stays open with its text.
      FEnTraitement = false;
      return true;
    }
    if (k == Qt::Key_Escape) {
      // Goes back to the amount the calculator was opened from, debit when SensF12() is true.
      // Leaving the calculator is what hides it, through the event filter.
      Focaliser(FSaisie->SensF12() ? zseDebit : zseCredit);
      return true;
    }
    return false;
  }
  if (Objet == EditCompte && t == "*") {
    // After the first character: the account completed and checked, its name as the label. Dropped in every case.
    if (EditCompte->cursorPosition() >= 1 && !EditCompte->text().isEmpty()) {
      // Validating may complete the account or refuse it, so the focus and the text are looked at
      // again before the label is taken.
      EditCompte->Valider();
      EditCompte->end(false);
      if (EditCompte->hasFocus() && !EditCompte->text().trimmed().isEmpty()) {
        FSaisie->ForcerLibelleCompte();
        ZoneSuivante(zseCompte);
      }
    }
    return true;
  }
  // The slash is used up only when the logic finds an expense or income account to propose;
  // otherwise it reaches the field as an ordinary character.
  if (Objet == EditCompte && t == "/" && FSaisie->CompteHTSuivant()) {
    EditCompte->selectAll();
    return true;
  }
  if (Objet == EditCompte && k == Qt::Key_F7) {
    // The last line's account back; leaving the field runs its checks.
    FSaisie->RappelF7(zseCompte);
    if (!EditCompte->text().trimmed().isEmpty()) ZoneSuivante(zseCompte);
    return true;
  }
  if (Objet == EditCompte && entree) {
    // A refused account keeps the focus.
    FCompteRefuse = false;
    // Validating can make the field lose the focus, and its exit handler then sets FCompteRefuse
    // for a refused account. The form goes on only if the account was not refused, is not blank
    // and still holds the focus.
    EditCompte->Valider();
    if (!FCompteRefuse && !EditCompte->text().trimmed().isEmpty() && EditCompte->hasFocus()) ZoneSuivante(zseCompte);
    return true;
  }
  if (Objet == EditLibelle) {
    // The label is recalled and then left as by Enter, towards the amount the account calls for.
    if (k == Qt::Key_F7) {
      FSaisie->RappelF7(zseLibelle);
      EntreeLibelle();
      return true;
    }
    if (entree) {
      EntreeLibelle();
      return true;
    }
    return false;
  }
  if (Objet == EditMonnaieDeb || Objet == EditMonnaieCre) {
    const TZoneSaisieEcr z = Objet == EditMonnaieDeb ? zseDebit : zseCredit;
    if (entree || k == Qt::Key_F7) {
      // Both amounts are turned into values before the logic reads them, the one not being typed
      // included.
      EditMonnaieDeb->Valider();
      EditMonnaieCre->Valider();
      FEnTraitement = true;
      FSaisie->EntreeMontant(z, k == Qt::Key_F7);
      FEnTraitement = false;
      return true;
    }
    // Typing in one amount clears the other; Ctrl held (a copy), a function key or moving on with Tab types nothing.
    const Qt::KeyboardModifiers m = Touche->modifiers() & ~Qt::KeypadModifier;
    // The keys that type nothing are listed and everything else clears the opposite amount: typing
    // 5 in the debit sets the credit to zero, so a line cannot keep both.
    if (k != Qt::Key_Shift && k != Qt::Key_Control && m != Qt::ControlModifier && k != Qt::Key_Tab &&
        k != Qt::Key_Backtab && !(k >= Qt::Key_F1 && k <= Qt::Key_F35))
      (z == zseDebit ? EditMonnaieCre : EditMonnaieDeb)->SetMontant(Currency());
    return false;
  }
  if (Objet == StringGridLgnEcr) {
    const Qt::KeyboardModifiers m = Touche->modifiers() & ~Qt::KeypadModifier;
    const int rang = StringGridLgnEcr->currentRow();
    // Enter and Space take the line back for modification, as the double-click does.
    if (entree || (k == Qt::Key_Space && m == Qt::NoModifier)) {
      FSaisie->ChargerLigneSaisie(rang);
      return true;
    }
    // The pop-up's shortcuts act only where its item is offered: no deletion or inversion while a line is taken
    // back for modification (the line's index would no longer be its own).
    QAction* commande = m != Qt::ControlModifier  ? nullptr
                        : k == Qt::Key_Delete      ? MenuItemSupprimerLigne
                        : k == Qt::Key_M           ? MenuItemModifierLigne
                        : k == Qt::Key_I           ? MenuItemInverserDebitCredit
                        : k == Qt::Key_E           ? MenuItemEcheancier
                        : k == Qt::Key_Q           ? MenuItemQuantite
                        : k == Qt::Key_A           ? MenuItemAnalytique
                        : k == Qt::Key_N           ? MenuItemNoteEcr
                                                   : nullptr;
    // The menu's state is worked out at once, since the menu was not opened. The key is used up
    // even when the command is not allowed, so that the grid does not treat it as its own.
    if (commande != nullptr) {
      PreparerMenuEcriture();
      if (commande->isEnabled()) commande->trigger();
      return true;
    }
    return false;
  }
  if (Objet == DBGridLIGNE_ECRITURE) {
    const Qt::KeyboardModifiers m = Touche->modifiers() & ~Qt::KeypadModifier;
    // The mode is set at each key, before the cursor moves: Shift with an arrow begins or goes on
    // with a multiple selection, and another key returns to single selection, so that the next
    // move replaces it.
    FSelectionGrille = (k == Qt::Key_Down || k == Qt::Key_Up) && m == Qt::ShiftModifier ? tsMultiEnCours : tsMono;
    FMultiSelectSouris = k == Qt::Key_Control && m == Qt::ControlModifier;
    if (k == Qt::Key_A && m == Qt::ControlModifier) {
      SelectionnerTout();
      return true;
    }
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && m == Qt::NoModifier) {
      CommandeListe(nullptr, [this] { FSaisie->CorrigerEcritureListe(); });
      return true;
    }
    QAction* commande = k == Qt::Key_Delete && m == Qt::ControlModifier ? MenuItemSupprimer
                        : k == Qt::Key_C && m == Qt::ControlModifier    ? MenuItemCopierEcriture
                        : k == Qt::Key_V && m == Qt::ControlModifier    ? MenuItemCollerEcriture
                        : k == Qt::Key_N && m == Qt::ControlModifier    ? MenuItemNoteEcrValide
                                                                        : nullptr;
    if (commande != nullptr) {
      // Brings the enabled states up to date for the current row; CommandeListe then refuses an
      // item that is not enabled.
      PreparerMenuListe();
      commande->trigger();
      return true;
    }
    if ((k == Qt::Key_Down || k == Qt::Key_Up) && m == Qt::ShiftModifier) {
      // The list's cursor moves; the entries it passes join the selection as it scrolls.
      TKELQuery& q = FSaisie->QueryLIGNE_ECRITURE();
      // The dataset is moved here instead of letting the grid do it. Its scroll handler adds the
      // entry reached to the selection.
      if (q.Active() && !q.IsEmpty()) (k == Qt::Key_Down ? q.Next() : q.Prior());
      return true;
    }
    return false;
  }
  // Enter is the search box's only when lines were found: it takes the list.
  if (Objet == EditRecherche && entree && !FSaisie->LstRecherche.empty()) {
    DBGridLIGNE_ECRITURE->setFocus();
    return true;
  }
  // Amounts are searched with a comma; a point typed among them is replaced, while other kinds of
  // search keep it.
  if (Objet == EditRecherche && RadioButtonSomme->isChecked() && t == ".") {
    EditRecherche->insert(",");
    return true;
  }
  return false;
}

bool TFormSaisieEcr::SansException(const std::function<bool()>& Traitement) {
  // The handlers raise the flag and lower it after their call, and an exception skips that last
  // step. Putting the earlier value back here keeps the form from staying with its exit checks
  // off.
  const bool enTraitement = FEnTraitement;
  try {
    return Traitement();
  } catch (const EAbort&) {
    // Told already.
  } catch (const std::exception& e) {
    KelMessageDlg::Afficher(e.what(), mtError, mbOKSeul);
  }
  FEnTraitement = enTraitement;
  // True after an error: the key that caused it is used up and does not reach the control as well.
  return true;
}

bool TFormSaisieEcr::SortieChamp(QObject* Objet) {
  // The exit rules of each field, run when it loses the focus or when a command needs them done
  // first. Nothing is done when the form is itself at work or not visible. The flag is held during
  // the rules, as a rule may move the focus. The result is false in each case, so the event that
  // led here goes on.
  if (FEnTraitement || !isVisible()) return false;
  FEnTraitement = true;
  if (Objet == EditNbJour && PanelSaisirEcr->isEnabled()) FSaisie->JourQuitte();
  // The journal left: checked and loaded, unless the frame owns the entry.
  if (Objet == EditJournal && !ModeKELFact()) FSaisie->ValiderJournalSaisi();
  if (Objet == EditLibelle) FSaisie->LibelleQuitte();
  if (Objet == EditListeRegl) FSaisie->SortieReglement();
  // Going to the code's own drop-down list is not leaving the field, so its content is not checked
  // before the choice.
  if (Objet == EditTVACode && EditTVACode->isEnabled() && QApplication::focusWidget() != EditTVACode->ListBox())
    FSaisie->SortieCodeTVA();
  if (Objet == EditPiece || Objet == EditFacture || Objet == EditMonnaieDeb || Objet == EditMonnaieCre)
    FSaisie->SortieNumeroOuMontant(Objet == EditPiece     ? zsePiece
                                   : Objet == EditFacture ? zseFacture
                                   : Objet == EditMonnaieDeb ? zseDebit
                                                             : zseCredit);
  if (Objet == ComboBoxMois || Objet == ComboBoxAnnee) {
    // Each combo left runs the period's exit (the month left for the year too); the entry button reloads the list
    // itself.
    auto* combo = static_cast<QComboBox*>(Objet);
    // The combo's own line edit is still the combo, and the entry button runs the period's checks
    // when pressed; neither counts as leaving the period.
    QWidget* f = QApplication::focusWidget();
    if (f != combo && f != combo->lineEdit() && f != BitBtnValiderJnl) FSaisie->PeriodeQuittee();
  }
  FEnTraitement = false;
  return false;
}

// Sees the events of the widgets before they do. The order matters: the focus entering the journal
// choice is dealt with before the keys and the exits, and a key goes to the basket viewer, then to
// the form, then to the field, stopping at the first that uses it.
bool TFormSaisieEcr::eventFilter(QObject* Objet, QEvent* Event) {
  // The currency choice is bold while it has the focus. The event goes on to the other tests.
  if (Objet == ComboBoxDevise && (Event->type() == QEvent::FocusIn || Event->type() == QEvent::FocusOut)) {
    QFont police = ComboBoxDevise->font();
    police.setBold(Event->type() == QEvent::FocusIn);
    ComboBoxDevise->setFont(police);
  }
  if (Event->type() == QEvent::MouseButtonRelease && (Objet == LabelRS || Objet == LabelCodeDossier) &&
      static_cast<QMouseEvent*>(Event)->button() == Qt::LeftButton) {
    LabelRSAncClick();
    return true;
  }
  // Only a notice that the caption's place has changed; the panel handles its own resizing.
  if (Event->type() == QEvent::Resize && Objet == PanelLibelle) {
    PanelLibelleResize();
    return false;
  }
  if (Event->type() == QEvent::FocusOut && (Objet == ComboBoxMoisFact || Objet == ComboBoxAnneeFact)) {
    ComboBoxFactExit(static_cast<QComboBox*>(Objet));
    return false;
  }
  // The focus coming into the journal choice from elsewhere: the entry not started is given up there.
  if (Event->type() == QEvent::FocusIn && Objet->isWidgetType()) {
    const Qt::FocusReason r = static_cast<QFocusEvent*>(Event)->reason();
    const bool dansPanneau = PanelSaisirJnl->isAncestorOf(static_cast<QWidget*>(Objet));
    if (dansPanneau && !FFocusPanneauJournal && r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason &&
        PanelSaisirJnl->isVisible() && !ModeKELFact()) {
      // Noted before the logic is called, because giving up the entry may move the focus within
      // the same panel and bring the event back here.
      FFocusPanneauJournal = true;
      LabelCaisseCreditrice->setVisible(false);
      SansException([this] {
        FSaisie->EntrerPanneauJournal();
        return false;
      });
    }
    // A window that becomes active again, or a popup that closes, gives the focus back without the
    // user having gone anywhere, so the note of where he was is left as it is.
    if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) FFocusPanneauJournal = dansPanneau;
  }
  // The journal choice entered, or the keying beside the basket: the viewer of the list's documents goes.
  if (Event->type() == QEvent::FocusIn && CheckBoxVoirFactures->isChecked() && Objet->isWidgetType() &&
      (PanelSaisirJnl->isAncestorOf(static_cast<QWidget*>(Objet)) ||
       (PaniereVisible() && PanelSaisirEcr->isAncestorOf(static_cast<QWidget*>(Objet)))))
    DecocherVoirFactures();
  if (Event->type() == QEvent::KeyPress) {
    auto* touche = static_cast<QKeyEvent*>(Event);
    if (SansException([&] {
          return ToucheVisuPaniere(Objet, touche) || ToucheFormulaire(Objet, touche) || ToucheChamp(Objet, touche);
        }))
      return true;
  } else if (Event->type() == QEvent::KeyRelease && Objet == DBGridLIGNE_ECRITURE) {
    auto* touche = static_cast<QKeyEvent*>(Event);
    // Releasing Shift ends the multiple selection: the entries gathered stay selected, and the
    // next move does not add to them.
    if (touche->key() == Qt::Key_Shift && FSelectionGrille == tsMultiEnCours) FSelectionGrille = tsMultiTermine;
  } else if (Event->type() == QEvent::FocusIn && Objet == EditListeRegl) {
    // A new line reaching the field: every mode offered, its own chosen; a line taken back keeps the field quiet.
    const Qt::FocusReason r = static_cast<QFocusEvent*>(Event)->reason();
    if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason && FSaisie->NumLgnCourant() == -1)
      OuvrirListeReglements();
  } else if (Event->type() == QEvent::FocusIn && Objet == EditTVACode) {
    // Back from a dialog or the list is not entering the field again.
    const Qt::FocusReason r = static_cast<QFocusEvent*>(Event)->reason();
    if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) FSaisie->EntreeCodeTVA();
  } else if (Event->type() == QEvent::FocusOut) {
    const Qt::FocusReason r = static_cast<QFocusEvent*>(Event)->reason();
    // The calculator disappears when it is really left; switching to another program keeps it open
    // with its formula.
    if (Objet == EditCalculatrice && r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason)
      EditCalculatrice->setVisible(false);
    if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) SansException([&] { return SortieChamp(Objet); });
  } else if (Objet == DBGridLIGNE_ECRITURE->viewport() &&
             (Event->type() == QEvent::MouseButtonPress || Event->type() == QEvent::MouseButtonRelease)) {
    // The mouse events of a table come to its viewport, not to the table itself. They are noted
    // here and still reach the grid, which moves the cursor.
    ClicListe(static_cast<QMouseEvent*>(Event));
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

// ---- Keying helps -------------------------------------------------------------------------------------------------

void TFormSaisieEcr::AfficherPanneauTVA(bool Visible) {
  // A journal shown with its VAT starts with an empty code field.
  if (Visible) EditTVACode->clear();
  // A hidden VAT field is also skipped by ZoneSuivante. The matching column of the line grid goes
  // with it.
  EditTVACode->setVisible(Visible);
  StringGridLgnEcr->setColumnHidden(4, !Visible);
  // The stored-entry list's "Code TVA" follows the journal too.
  bool change = false;
  for (size_t i = 0; i < FColonnesListe.size(); ++i)
    if (FColonnesListe[i] == 5 && DBGridLIGNE_ECRITURE->Columns()[i].Visible != Visible) {
      DBGridLIGNE_ECRITURE->Columns()[i].Visible = Visible;
      change = true;
    }
  // Applying the columns rebuilds the grid, so it is done only if the visibility has really
  // changed.
  if (change) MajTitresTri();
}

void TFormSaisieEcr::DefinirListeCodesTVA(const std::vector<std::string>& Codes, const std::vector<std::string>& Libelles) {
  EditTVACode->SetListeCode(Codes);
  EditTVACode->SetListeLibelle(Libelles);
}

void TFormSaisieEcr::OuvrirListeCodeTVA() { EditTVACode->AfficherListe(); }

void TFormSaisieEcr::AfficherEtatPiece(TZoneSaisieEcr Zone, bool Ok, const std::string& Hint) {
  // Any zone other than the invoice is taken as the piece number.
  QLineEdit* e = Zone == zseFacture ? EditFacture : EditPiece;
  QPalette p = e->palette();
  // Red for a refused number, the form's own base colour for an accepted one. The tooltip is set
  // in both cases, and an empty one removes it.
  p.setColor(QPalette::Base, Ok ? palette().color(QPalette::Base) : CouleurQt(TGestionCouleur::StringToColorVR("ROUGE_VR")));
  e->setPalette(p);
  e->setToolTip(Q(Hint));
  if (Ok) {
    // The number accepted: the floating warning of that field goes with it.
    if (FHintPiece != nullptr && FChampHintPiece == e) FHintPiece->hide();
    return;
  }
  // Built at the first warning and used for both fields. It is a tooltip window, so it can go over
  // the edge of the form and takes no place in the layout.
  if (FHintPiece == nullptr) {
    FHintPiece = new QLabel(this, Qt::ToolTip);
    FHintPiece->setAutoFillBackground(true);
    QPalette h = FHintPiece->palette();
    h.setColor(QPalette::Window, h.color(QPalette::ToolTipBase));
    FHintPiece->setPalette(h);
    // The floating warning shows for five seconds; the red field and its tooltip stay until the next check.
    TimerHintPiece = new QTimer(this);
    TimerHintPiece->setObjectName("TimerHintPiece");
    TimerHintPiece->setSingleShot(true);
    TimerHintPiece->setInterval(5000);
    connect(TimerHintPiece, &QTimer::timeout, FHintPiece, &QWidget::hide);
  }
  // The floating window shows the first line of the hint; the field's tooltip holds it whole. With
  // no line break, find_first_of gives npos and substr returns the entire text.
  const std::string premiere = Hint.substr(0, Hint.find_first_of("\r\n"));
  FHintPiece->setText(Q(premiere));
  FChampHintPiece = e;
  const QPoint coin = e->mapToGlobal(QPoint(0, e->height() + 1));
  // The width is measured on the text in the form's font, with 50 pixels to spare, and the window
  // is placed one pixel under the field.
  FHintPiece->setGeometry(coin.x(), coin.y(), fontMetrics().horizontalAdvance(Q(premiere)) + 50, 18);
  FHintPiece->show();
  // A second warning within the five seconds does not extend them: the window goes with the first one's.
  if (!TimerHintPiece->isActive()) TimerHintPiece->start();
  // One single-shot timer per warning, bound to the hint window: two warnings close together hide it five seconds
  // after the first, and a hide due after the form has gone never runs.
  QTimer::singleShot(5000, FHintPiece, [h = FHintPiece] { h->hide(); });
}

void TFormSaisieEcr::AttendreSoldeCompte() {
  // A timer already running is left alone: starting it again would push its next look back each
  // time the account changes.
  if (!TimerThreadBalEnCours->isActive()) TimerThreadBalEnCours->start();
}

void TFormSaisieEcr::MenuItemNoteEcrClick() {
  TGenererEcriture& g = FSaisie->GenererEcriture();
  // Without a line there is neither an entry nor a line to hold a note.
  if (g.GetNbLignes() == 0) return;
  const bool piece = FSaisie->EstJournalPiece();
  // No row selected gives -1, which becomes the first line; a row beyond the last becomes the
  // last, so the engine is not asked for a line it does not have.
  const int32_t rang = std::clamp(StringGridLgnEcr->currentRow(), 0, g.GetNbLignes() - 1);
  const int32_t code = piece ? g.GetEcriture().ECR_CODE : g.LLignes(rang).LE_CODE;
  // Not stored yet: there is no row for the note to go to.
  if (code <= 0) return;
  OuvrirNoteEcriture(code, piece, false, nullptr, false, "");
  // The list's note column follows.
  TKELQuery& q = FSaisie->QueryLIGNE_ECRITURE();
  // A note changes a mark in the list, so it is reloaded on the same entry, if it is open.
  if (q.Active()) FSaisie->RechargerListeSur(g.GetEcriture().ECR_CODE);
}

void TFormSaisieEcr::PreparerMenuEcriture() {
  // The grid keeps one empty row for an entry without lines, so the row count does not tell; the
  // account cell does.
  const bool ligne = StringGridLgnEcr->item(0, 3) != nullptr;
  const int32_t rang = StringGridLgnEcr->currentRow();
  MenuItemModifierLigne->setEnabled(ligne);
  MenuItemNoteEcr->setEnabled(ligne);
  MenuItemNoteEcr->setText(FSaisie->ModeBordereau() ? "Note de la ligne d'écriture..." : "Note de la pièce...");
  // Not while a line is taken back for modification.
  MenuItemInverserDebitCredit->setEnabled(ligne && FSaisie->NumLgnCourant() == -1);
  MenuItemSupprimerLigne->setEnabled(ligne && FSaisie->NumLgnCourant() == -1);
  // The side windows depend on the account of the line. With no line the default record refuses
  // the three.
  const TSaisieEcrStandard::TFenetresLigne f = ligne ? FSaisie->FenetresLigne(rang) : TSaisieEcrStandard::TFenetresLigne();
  MenuItemEcheancier->setEnabled(f.Echeancier);
  MenuItemQuantite->setEnabled(f.Quantites);
  MenuItemAnalytique->setEnabled(f.Analytique);
  // The button's menu is prepared as if it were opening, and its restrictions are applied, before
  // the four items are copied from it. In the other order the grid's menu would show the state of
  // the previous line.
  BoutonGED->PopupMenuGEDPopup();
  RestreindreMenuGED();
  const std::pair<QAction*, QAction*> copies[] = {{MenuItemStringGridOuvrirDocument, BoutonGED->MenuItemOuvrirDoc},
                                                  {MenuItemStringGridLierDocument, BoutonGED->MenuItemLierDoc},
                                                  {MenuItemStringGridSupprimerLien, BoutonGED->MenuItemSupprimerLien},
                                                  {MenuItemStringGridCollerDoc, BoutonGED->MenuItemCollerDoc}};
  for (const auto& [item, duBouton] : copies) {
    item->setText(duBouton->text());
    item->setVisible(duBouton->isVisible());
    item->setEnabled(duBouton->isEnabled());
  }
}

void TFormSaisieEcr::BoutonGEDSurAvantPopup(int32_t& DaaId, int32_t& ArbogedID, std::string& ArbogedCh) {
  // Emptied first, so that the account proposed for the previous document does not stay when the
  // logic proposes none this time.
  BoutonGED->Compte.clear();
  const TMenuGEDSaisie m = FSaisie->PreparerMenuGED(StringGridLgnEcr->currentRow(), BoutonGED->GedAutorisee());
  BoutonGED->FctCode = m.FctCode;
  ArbogedID = m.ArbogedId;
  ArbogedCh = m.ArbogedCh;
  BoutonGED->ExerciceGED = m.ExerciceNP1 ? tegNP1 : tegN;
  // Kept for RestreindreMenuGED, which runs after the button has prepared its own menu and
  // switches off linking and pasting if the entry does not allow them.
  FLienGEDPossible = m.LierActif;
  if (m.ProposerCompte) BoutonGED->Compte = FSaisie->CompteCourant();
  BoutonGED->Criteres = m.Criteres;
  DaaId = m.DaaId;
}

void TFormSaisieEcr::BitBtnLettrageClick() {
  if (!LettrageSaisie()) return;
  std::string compte;
  // The logic decides which account can be matched and tells the user when there is none.
  if (!FSaisie->CompteALettrer(compte)) return;
  const bool ligne = StringGridLgnEcr->item(0, 3) != nullptr && FSaisie->GenererEcriture().GetNbLignes() > 0;
  const int32_t rang = StringGridLgnEcr->currentRow();
  TGenererEcriture& g = FSaisie->GenererEcriture();
  // The line's code lets the matching window stand on it; 0 is passed when the entry has no line,
  // or none at that row.
  const int32_t le = ligne && g.IndiceLigneExiste(rang) ? g.LLignes(rang).LE_CODE : 0;
  LettrageSaisie()(compte, le, nullptr);
  FSaisie->ApresLettrage();
  // The lines are written again after the matching, from the engine, as the entry may have been
  // read again.
  for (int32_t i = 0; i < g.GetNbLignes(); ++i) AfficherLigne(i, g.LLignes(i), false);
}

void TFormSaisieEcr::BitBtnGrandLivreClick() {
  // In frame mode the account is the one the frame is keying, which the logic does not follow.
  const std::string compte = ModeKELFact() ? FCadreKELFact->CompteEnCours() : FSaisie->CompteCourant();
  AfficherGrandLivreSaisie(compte, [this] {
    // Runs when the ledger is closed: entries can be corrected from there, so the one being keyed
    // is read again and then shown, in the frame too if it is on.
    TGenererEcriture& g = FSaisie->GenererEcriture();
    if (g.GetNbLignes() == 0) return;
    FSaisie->RechargerEcritureApresGrandLivre();
    if (ModeKELFact()) FCadreKELFact->MajAffichageEcriture();
    for (int32_t i = 0; i < g.GetNbLignes(); ++i) AfficherLigne(i, g.LLignes(i), false);
  });
}

void TFormSaisieEcr::BitBtnRechSommeClick() {
  std::string compte;
  Currency solde;
  // Nothing is filled in if the search was cancelled, or if no entry is open, which is what a
  // number below -1 means.
  if (!ChoisirSommeSaisie(this, BitBtnRechSomme, compte, solde) || FSaisie->NumEcr() < -1) return;
  EditCompte->setText(Q(compte));
  FSaisie->AffecterCompteCourant(compte);
  // The amount is entered without its sign, and the side comes from the account's usual direction
  // in this kind of journal. A balance of -150 on an account that goes in credit gives 150 in
  // credit, and the other side is set to zero.
  const Currency montant = solde < Currency() ? -solde : solde;
  const bool credit = SensParDefautCompte(compte, FSaisie->NatureJournal()) == 'C';
  (credit ? EditMonnaieCre : EditMonnaieDeb)->SetMontant(montant);
  (credit ? EditMonnaieDeb : EditMonnaieCre)->SetMontant(Currency());
  FocusSiPossible(EditCompte);
}

void TFormSaisieEcr::RestreindreMenuGED() {
  // Runs after the button's own preparation, so it can only take away: where linking is allowed
  // the button's own decision stands.
  if (FLienGEDPossible) return;
  BoutonGED->MenuItemLierDoc->setEnabled(false);
  BoutonGED->MenuItemCollerDoc->setEnabled(false);
}

void TFormSaisieEcr::BoutonGEDSurApresLierDoc(int32_t DaaId) {
  // The link is stored as text, document 42 becoming "GED;42". It is written if an entry is open
  // and the identifier is a real one.
  if (FSaisie->NumEcr() >= -1 && DaaId >= 0) AffecterLienGEDEcriture(Format("GED;%d", DaaId));
}

void TFormSaisieEcr::BoutonGEDSurSupprimerLien(QObject*, int32_t& DaaId) {
  // A refusal returns before DaaId is changed, so the button keeps its document. Agreement sets it
  // to -1, no document, and writes an empty link.
  if (KelMessageDlg::Afficher("Etes-vous sur de vouloir supprimer ce lien ?", mtConfirmation, mbYesNo) != mrYes) return;
  DaaId = -1;
  AffecterLienGEDEcriture("");
}

void TFormSaisieEcr::AffecterLienGEDEcriture(const std::string& Lien) {
  // Hidden first, so that a link that is not accepted leaves no mark of the previous one.
  BitBtnImgEcrGEd->setVisible(false);
  const TLienGEDSaisie r = FSaisie->AffecterLienGEDEcriture(Lien, StringGridLgnEcr->currentRow(), BoutonGED->GedAutorisee());
  if (!r.Affecte) return;
  BitBtnImgEcrGEd->setVisible(r.ImageVisible);
  // The cell is changed only where the grid has its document column and the row still exists. The
  // logic says which line took the link, as on a piece the link belongs to the entry.
  if (r.Ligne >= 0 && StringGridLgnEcr->columnCount() > 10 && r.Ligne < StringGridLgnEcr->rowCount())
    StringGridLgnEcr->setItem(r.Ligne, 10, CelluleDocumentLigne(Lien));
  BoutonGED->SetDaaId(r.DaaId);
}

void TFormSaisieEcr::StringGridLgnEcrClick() {
  const int32_t rang = StringGridLgnEcr->currentRow();
  // On a slip each line has its own document, so the button follows the row. On the other journals
  // the document is the entry's, and moving among the lines changes nothing.
  if (FSaisie->TypeJournalGED() != 'B' || FSaisie->LigneGEDCourante(rang) < 0) return;
  TGenererEcriture& g = FSaisie->GenererEcriture();
  if (g.GetNbLignes() == 0 || !g.IndiceLigneExiste(rang)) return;
  const std::string lien = g.LLignes(rang).LE_GED;
  BoutonGED->SetDaaId(EstLienGED(lien) ? IdDocumentLienGED(lien) : -1);
}

void TFormSaisieEcr::BitBtnImgEcrGedClick() {
  if (!BoutonGED->GedAutorisee()) return;
  // The button's menu is prepared for the current entry, and its open command is then triggered as
  // if chosen from it.
  BoutonGED->PopupMenuGEDPopup();
  BoutonGED->MenuItemOuvrirDoc->trigger();
}

// Runs on the worker thread and touches the query alone: the widgets belong to the main thread,
// which shows the result in FinChargementListe. Going to the last row at once leaves the list on
// its latest entries. The pause keeps the indicator from merely flashing when the loading is
// short.
void TThreadVisuEcr::run() {
  try {
    FQueryEcr.Open();
    FQueryEcr.Last();
    QThread::msleep(static_cast<unsigned long>(FDelaiMs));
  } catch (const std::exception& e) {
    // An exception must not leave a thread's run(), so it is kept as text for the main thread to
    // show. An error without a message gets a general one, because an empty Erreur means that all
    // went well.
    Erreur = e.what();
    if (Erreur.empty()) Erreur = "Erreur au chargement de la liste des écritures !";
  } catch (...) {
    Erreur = "Erreur au chargement de la liste des écritures !";
  }
  Activer = false;
}

void TFormSaisieEcr::CentrerIndicateurChargement() {
  QProgressBar* i = AdvWiiProgressBarChgmtGrille;
  // The indicator and its label lie over the list and outside its layout, so they are placed by
  // hand, the label relative to the indicator.
  i->move(PanelListeEcr->width() / 2 - i->width() / 2, PanelListeEcr->height() / 2 - i->height() / 2);
  LabelChgmtThreadGrille->move(i->x() - 126, i->y() + 112);
}

void TFormSaisieEcr::AfficherEtatChargement(bool Activer) {
  // One call switches the whole state: the grid gives way to the indicator, and the search and the
  // button panel are disabled. The line fields are not, so keying goes on while the list loads.
  QPalette p = PanelListeEcr->palette();
  p.setColor(QPalette::Window, palette().color(Activer ? QPalette::HighlightedText : QPalette::Button));
  PanelListeEcr->setPalette(p);
  PanelListeEcr->setAutoFillBackground(true);
  DBGridLIGNE_ECRITURE->setVisible(!Activer);
  PanelRechercher->setEnabled(!Activer);
  PanelBouton->setEnabled(!Activer);
  AdvWiiProgressBarChgmtGrille->setVisible(Activer);
  AdvWiiProgressBarChgmtGrille->setEnabled(Activer);
  LabelChgmtThreadGrille->setVisible(Activer && DataModuleBDDCommun().ModeAccesClient());
  if (Activer) {
    // Raised over the other widgets of the panel, which would otherwise cover them.
    AdvWiiProgressBarChgmtGrille->raise();
    LabelChgmtThreadGrille->raise();
  }
}

bool TFormSaisieEcr::ChargerListeEnArrierePlan(TKELQuery& Query) {
  // One load at a time: the previous one is waited for and closed before the same query is used
  // again. The thread object can then be replaced.
  AttendreChargementListe();
  // The rows' moves on the worker must not run the list's scroll handler: the end of the load shows the row reached.
  auto apres = Query.AfterScroll;
  Query.AfterScroll = nullptr;
  // The restoring of the handler is kept as a function, run by FinChargementListe once the rows no
  // longer move on the worker.
  FRetablirScrollListe = [&Query, apres] { Query.AfterScroll = apres; };
  FThreadVisuEcr = std::make_unique<TThreadVisuEcr>(Query, DelaiIndicateurChargement);
  TThreadVisuEcr* t = FThreadVisuEcr.get();
  // The signal reaches this form on the main thread. It counts only for the current load, and only
  // if AttendreChargementListe has not dealt with it already.
  connect(t, &QThread::finished, this, [this, t] {
    if (t == FThreadVisuEcr.get() && !t->Traite) FinChargementListe();
  });
  CentrerIndicateurChargement();
  AfficherEtatChargement(true);
  // Started last, when the handler is off, the connection is made and the grid is hidden, since
  // from here the query belongs to the worker.
  t->start();
  return true;
}

void TFormSaisieEcr::AttendreChargementListe() {
  // Returns at once when no load is under way. Otherwise it blocks until the worker ends and
  // finishes by hand; the thread's own signal arrives later and is ignored through Traite.
  if (!FThreadVisuEcr || FThreadVisuEcr->Traite) return;
  FThreadVisuEcr->wait();
  FinChargementListe();
}

void TFormSaisieEcr::FinChargementListe() {
  TThreadVisuEcr& t = *FThreadVisuEcr;
  // Marked first: the message shown at the end runs an event loop, in which the thread's signal
  // may arrive and would bring the code here again.
  t.Traite = true;
  // The handler is back before ListeRechargee, which calls for the row reached to be shown.
  if (FRetablirScrollListe) FRetablirScrollListe();
  FRetablirScrollListe = nullptr;
  AfficherEtatChargement(false);
  FSaisie->QueryLIGNE_ECRITURE().EnableControls();
  ListeRechargee();
  // The error is told last, when the form is usable again behind the message.
  if (!t.Erreur.empty()) KelMessageDlg::Afficher(t.Erreur, mtError, mbOKSeul);
}

void TFormSaisieEcr::CommandeORI(const std::function<void()>& Commande) {
  // The offers fill the line and move the focus, so the exit checks are held off. The flag is
  // lowered after the catch, for a command that fails too.
  FEnTraitement = true;
  try {
    Commande();
  } catch (const EGestion& e) {
    KelMessageDlg::Afficher(e.what(), mtError, mbOKSeul);
  }
  FEnTraitement = false;
}

void TFormSaisieEcr::AfficherOffresORI(const std::array<TOffreORI, NbOffresORI>& Offres, bool ModeCompte) {
  // Fills the button's menu with the offers. When one is chosen, the command given here runs it
  // through CommandeORI, with its values copied because the menu outlives this call.
  AfficherOffresORIMenu(CBoutonListeORI, PopupMenuORI, MenuItemsORI, Offres, ModeCompte, this,
                        [this](int32_t Rang, const std::string& Compte, int32_t Position) {
                          CommandeORI([this, Rang, Compte, Position] { FSaisie->AccederCompteORI(Rang, Compte, Position); });
                        });
}

namespace {
// The standard entries of the firm and of the dossier, by code.
void ListeEcrituresTypes(TMemTable& Liste) {
  // The field and the primary index are declared before loading. The index gives the order by code
  // shown in the chooser, and is what FindKey searches in SaisieTVAAutomatique.
  Liste.FieldDefs().Add("ET_CODE", ftString, 6);
  Liste.AddIndex("Code", "ET_CODE", ixPrimary);
  Liste.SetIndexName("Code");
  ChargerEcrituresTypesDans(Liste);
}
}  // namespace

void TFormSaisieEcr::ChoisirEcritureType() {
  // One standard entry at a time: while one is being keyed, EcrType() holds its code and the
  // choice is refused.
  if (!FSaisie->EcrType().empty()) return;
  TMemTable liste;
  ListeEcrituresTypes(liste);
  if (liste.IsEmpty()) return;
  if (!ChoisirLigne(liste, "ET_CODE", {.Titre = "Ecritures types"})) return;
  const std::string code = liste.FieldByName("ET_CODE").AsString();
  FEnTraitement = true;
  // The lines are read from the database the row came from, as the list mixes those of the firm
  // with those of the dossier and the code alone does not tell which.
  FSaisie->AffecterEcritureType(code, TSaisieEcrStandard::LignesEcritureType(liste.FieldByName("DATABASE_NAME").AsString(), code));
  FEnTraitement = false;
}

void TFormSaisieEcr::SaisieTVAAutomatique() {
  TMemTable liste;
  ListeEcrituresTypes(liste);
  // The automatic VAT is driven by the standard entry whose code is "TVA". Where there is none,
  // the command does nothing.
  if (!liste.FindKey({Variant(std::string("TVA"))})) return;
  FEnTraitement = true;
  FSaisie->SaisieTVAAutomatique(TSaisieEcrStandard::LignesEcritureType(liste.FieldByName("DATABASE_NAME").AsString(), "TVA"));
  FEnTraitement = false;
}

}  // namespace kel

namespace kel {

// ---- The document basket ----------------------------------------------------------------------------------------

namespace {
// Holds what the basket remembers from one use to the next: place and size, docking letter, state
// of its buttons, and height of the list. It is read on entering the mode and written on leaving
// it.
const char* const CleRegistrePaniere = "Software\\VELTA-ROMIS\\Global\\Fenetres\\SaisiePaniere";
}  // namespace

// Turns the document basket on or off. On the way in it saves the form's geometry, takes up the
// remembered one, creates the document and its viewer and hides the program's other windows; on
// the way out it does the reverse. Asking for the present state does nothing, so Fermer and the
// destructor can both call it.
void TFormSaisieEcr::XPSpeedButtonPaniereClick(bool Bas) {
  if (Bas == FModePaniere) return;
  if (Bas && FSaisie->LignesEnCours()) {
    // Refused before the form leaves the main window: nothing of the mode has happened.
    XPSpeedButtonPaniere->setChecked(false);
    KelMessageDlg::Afficher("Terminez la saisie en cours avant de lancer la Panière !", mtWarning, mbOKSeul);
    return;
  }
  // The program runs for the basket alone: its other windows stay as they are.
  const bool seule = KELParametre::Existe("/SAISIEPANIERE") || KELParametre::Existe("/KELFACT");
  BoutonGED->setEnabled(!Bas);
  TRegistre r;
  r.SetChemin(CleRegistrePaniere);
  try {
    // A registry that cannot be read is only traced. Each value below has a default, so the mode
    // still opens.
    r.Charger();
  } catch (const EGestionRegistre& e) {
    KELLog::Ecrire("TFormSaisieEcr.Paniere", e.what());
  }
  if (Bas) {
    FModePaniere = true;
    // The form is detached first, so that the geometry saved on the next line is that of a free
    // window.
    if (FenetreAncree()) DetacherFicheAncree();
    FGeometrieAvantPaniere = geometry();
    SetJournal("");
    const QRect zone = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    // A height above zero is the sign that a geometry was saved before; the other values are
    // trusted only then.
    const int32_t hauteur = r.Existe("Height") ? r.Champ("Height", int32_t(0)).AsInteger() : 0;
    if (hauteur > 0) {
      const int32_t haut = r.Champ("Top", int32_t(0)).AsInteger();
      // A saved top beyond the present screen puts the form against its lower edge. With 1040
      // pixels available from the top, a height of 700 and a saved top of 1200, it opens at 1040 -
      // 700 = 340.
      setGeometry(r.Champ("Left", int32_t(0)).AsInteger(),
                  haut >= 0 && haut < zone.bottom() + 1 ? haut : zone.bottom() + 1 - hauteur,
                  r.Champ("Width", width()).AsInteger(), hauteur);
      const std::string type = r.Champ("TypeAncrage", "H").AsString();
      TypeAncrage = type == "G" || type == "D" ? type : "H";
    } else {
      // No geometry yet: the whole height above the task bar, at the top, docked on the left.
      setGeometry(x(), zone.top(), width(), zone.height());
      TypeAncrage = "G";
    }
    setMinimumSize(915, 540);
    // The basket's layout: the entry's balance titled short, no treasury panel.
    LabelSoldeEcr->setText("Solde");
    PanelTresorerie->setVisible(false);
    XPSpeedButtonVoirJournal->setVisible(true);
    XPSpeedButtonVoirJournal->setChecked(r.Champ("VoirJournal", false).AsBoolean());
    // Read before the call below, which uses it when the journal is to be shown.
    FHauteurListe = r.Champ("HauteurPanelListeEcr", int32_t(0)).AsInteger();
    XPSpeedButtonVoirJournalClick(XPSpeedButtonVoirJournal->isChecked());
    XPSpeedButtonDupLib->setChecked(r.Champ("EtatBtnLibelle", false).AsBoolean());
    XPSpeedButtonTVA->setChecked(r.Champ("EtatBtnTVA", false).AsBoolean());
    XPSpeedButtonDupLib->setVisible(!ModeKELFact());
    XPSpeedButtonTVA->setVisible(!ModeKELFact());
    CheckBoxArchiverGed->setVisible(true);
    XPBitBtnSupprEcr->setVisible(true);
    XPBitBtnModifDateRoxa->setVisible(true);
    XPBitBtnParamPaniere->setVisible(true);
    XPBitBtnReAnalyse->setVisible(true);
    CBoutonListeVerrouiller->setVisible(true);
    XPBitBtnDeplacerOUI->setVisible(FDeplacementSurZones);
    XPBitBtnDeplacerNON->setVisible(!FDeplacementSurZones);
    XPBitBtnParamPaniere->setEnabled(AutoriserFonction("COCR"));
    ImageHelpPaniere->setVisible(true);
    // The injected function comes first if there is one; otherwise company access reads the
    // platform's analysis and the other access the local recognition. The later dynamic_cast to
    // TFactPaniere is how the form tells the two apart.
    if (CreerFactureReconnue) FFactureReconnue = CreerFactureReconnue();
    else if (DataModuleBDDCommun().ModeAccesClient()) FFactureReconnue = std::make_unique<TFactureJSon>();
    else FFactureReconnue = std::make_unique<TFactPaniere>();
    // The windows hidden are noted so that these alone come back. Those already hidden, and the
    // form's own ancestors, are left out, as hiding an ancestor would hide the form.
    ListeFenetresCachees.clear();
    if (!seule)
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible() && !w->isAncestorOf(this)) {
          ListeFenetresCachees.emplace_back(w);
          w->hide();
        }
    // Closing the viewer closes the form, through the function passed here. Without a viewer the
    // mode still works on the document.
    if (!FVisuPaniere && CreerVisuPaniere) FVisuPaniere = CreerVisuPaniere([this] { close(); });
    if (FVisuPaniere) FVisuPaniere->show();
    // The frame survives from one basket to the next, but the document is new each time and has to
    // be lent again.
    if (FCadreKELFact) FCadreKELFact->DefinirDocument(FFactureReconnue.get(), &FSaisie->CompteurHT(), VisuPaniereWeb());
    if (TFormVisuPanierePDF* visu = VisuPaniereWeb()) visu->CallBackChangementDocument = [this] { ChangementDocumentPaniere(); };
    // What was worked out for the filing plan in a previous basket is dropped, so the next journal
    // loaded asks for it again.
    FLstArbogedIDAutorises.clear();
    FArbogedIdJournal = false;
    if (!DataModuleBDDCommun().ModeAccesClient())
      FLstArbogedIDAutorises = NoeudsClassement ? NoeudsClassement() : NoeudsPlanClassementDossier();
    activateWindow();
    // The journal of the document the recognition module describes, when it left its description.
    TInfosDocumentRoxa& infos = FSaisie->InfosDocument();
    // The error_code form of exists is used so that an unreadable directory counts as no file
    // instead of throwing while the mode is half open.
    if (std::error_code e; std::filesystem::exists(RepertoireROXA() + "/INFO.INI", e)) LireInfosDocumentRoxa(infos);
    const std::string journal = JournalPourTypeDocument(infos.TypeDoc);
    EditJournal->setText(Q(journal));
    // The platform's reading of the document the viewer shows.
    if (DataModuleBDDCommun().ModeAccesClient()) XPBitBtnReAnalyseClick();
    FocusSiPossible(EditJournal);
    return;
  }
  // Lowered first: the methods called below read it, and QuitterSaisieKELFact in particular then
  // leaves the basket's buttons hidden.
  FModePaniere = false;
  // The list's height is meaningful only while it is shown; hidden, the last one noted by
  // XPSpeedButtonVoirJournalClick is kept.
  if (XPSpeedButtonVoirJournal->isChecked()) FHauteurListe = PanelListeEcr->height();
  // The saving is closed in a try of its own. A registry that refuses it must not stop the rest,
  // which brings the other windows back.
  try {
    r.Champ("Ancrage", false).SetAsBoolean(false);  // no navigator is ever docked to the form
    r.Champ("Height", int32_t(0)).SetAsInteger(height());
    // The place as setGeometry takes it back.
    r.Champ("Left", int32_t(0)).SetAsInteger(geometry().x());
    r.Champ("Top", int32_t(0)).SetAsInteger(geometry().y());
    r.Champ("Width", int32_t(0)).SetAsInteger(width());
    r.Champ("VoirJournal", false).SetAsBoolean(XPSpeedButtonVoirJournal->isChecked());
    r.Champ("HauteurPanelListeEcr", int32_t(0)).SetAsInteger(FHauteurListe);
    r.Champ("EtatBtnLibelle", false).SetAsBoolean(XPSpeedButtonDupLib->isChecked());
    r.Champ("EtatBtnTVA", false).SetAsBoolean(XPSpeedButtonTVA->isChecked());
    r.Champ("TypeAncrage", "H").SetAsString(TypeAncrage);
    r.Enregistrer();
  } catch (const std::exception& e) {
    KELLog::Ecrire("TFormSaisieEcr.Paniere", e.what());
  }
  // The list comes back outside the mode.
  if (!XPSpeedButtonVoirJournal->isChecked()) XPSpeedButtonVoirJournalClick(true);
  XPSpeedButtonVoirJournal->setChecked(false);
  XPSpeedButtonVoirJournal->setVisible(false);
  XPSpeedButtonDupLib->setVisible(false);
  XPSpeedButtonTVA->setVisible(false);
  CheckBoxArchiverGed->setVisible(false);
  XPBitBtnSupprEcr->setVisible(false);
  XPBitBtnModifDateRoxa->setVisible(false);
  XPBitBtnParamPaniere->setVisible(false);
  XPBitBtnReAnalyse->setVisible(false);
  XPBitBtnOCR->setVisible(false);
  AfficherReconnaissance(false, "");
  // No document any more, so the recognition is reset on none, and the messages about it were
  // hidden just above.
  FSaisie->ReinitialiserReconnaissance(nullptr);
  CBoutonListeVerrouiller->setVisible(false);
  XPBitBtnDeplacerOUI->setVisible(false);
  XPBitBtnDeplacerNON->setVisible(false);
  ImageHelpPaniere->setVisible(false);
  XPSpeedButtonPaniere->setChecked(false);
  LabelSoldeEcr->setText(QString::fromUtf8("Solde écriture"));
  // Asked of the logic, not remembered, because the journal may have changed while the basket was
  // open.
  PanelTresorerie->setVisible(FSaisie->TresorerieVisible());
  if (StaticTextCptLib->text() == QString::fromUtf8("Compte Tiers non trouvé !")) StaticTextCptLib->clear();
  setMinimumSize(902, 300);
  // The geometry saved on entry comes back after the minimum size has been lowered, since the
  // basket's larger minimum could prevent it. The form is docked again afterwards.
  if (FGeometrieAvantPaniere.isValid()) setGeometry(FGeometrieAvantPaniere);
  if (FenetreAncree()) AncrerFiche();
  // Shown in the reverse of the order in which they were hidden. One destroyed meanwhile is
  // skipped by the test.
  if (!seule)
    for (auto it = ListeFenetresCachees.rbegin(); it != ListeFenetresCachees.rend(); ++it)
      if (*it) (*it)->show();
  ListeFenetresCachees.clear();
  // The order protects the document: the frame is left, then told that it has no document, and
  // only then is the document freed.
  if (ModeKELFact()) QuitterSaisieKELFact();
  if (FCadreKELFact) FCadreKELFact->DefinirDocument(nullptr, nullptr, nullptr);
  FFactureReconnue.reset();
  // The viewer ends with its closing; the next mode opens a new one.
  if (FVisuPaniere) FVisuPaniere->close();
  FVisuPaniere.clear();
}

bool TFormSaisieEcr::DupliquerLibelle() const {
  // Copies the label to the next lines in standard keying from a basket document, if its button is
  // down; the frame has its own labels.
  return FModePaniere && FFactureReconnue && !ModeKELFact() && XPSpeedButtonDupLib->isChecked();
}

TElementFacture* TFormSaisieEcr::DocumentReconnu() const {
  // The document for the logic's own keying. In frame mode it gives null, as the frame then works
  // from the document itself; the pointer stays owned by the form.
  return FModePaniere && !ModeKELFact() ? FFactureReconnue.get() : nullptr;
}

bool TFormSaisieEcr::TVAAutomatique() const { return FModePaniere && XPSpeedButtonTVA->isChecked(); }

void TFormSaisieEcr::RelancerAnalyseDocument() {
  // After the validation that asked for it: the analysis keys the entry again from the document.
  QMetaObject::invokeMethod(
      this,
      [this] {
        // Tested again here, because this runs on a later turn of the event loop and the basket
        // may have been closed meanwhile.
        if (!FFactureReconnue) return;
        LancerAnalyseDocument(false);
        FSaisie->CalculerTotauxEcriture();
      },
      Qt::QueuedConnection);
}

TFormVisuPanierePDF* TFormSaisieEcr::VisuPaniereWeb() const {
  // Null outside company access, even with a viewer open, so the callers can use it as a test of
  // both.
  return DataModuleBDDCommun().ModeAccesClient() ? qobject_cast<TFormVisuPanierePDF*>(FVisuPaniere.data()) : nullptr;
}

bool TFormSaisieEcr::LierDocumentPaniere() const {
  // isHidden is true for a box hidden on purpose and not for one whose window is not shown yet,
  // which is why it is asked rather than isVisible.
  return PaniereVisible() && !CheckBoxArchiverGed->isHidden() && CheckBoxArchiverGed->isChecked();
}

int32_t TFormSaisieEcr::PlanClassementPaniere() const {
  auto* visu = qobject_cast<TFormVisuPanierePDF*>(FVisuPaniere.data());
  // -1 when there is no viewer of that kind, which the posting reads as no plan chosen.
  return visu != nullptr ? visu->IdPlanClassement() : -1;
}

int32_t TFormSaisieEcr::ArchiverDocumentPaniere(const std::string& Journal, TDateTime Date, const std::string& Nom) {
  auto* visu = qobject_cast<TFormVisuPanierePDF*>(FVisuPaniere.data());
  if (visu == nullptr) return -1;
  // The node chosen in the viewer, replaced in company access by the one the journal's plan gives.
  // The result is the filed document's identifier, or -1 without a viewer.
  int32_t noeud = visu->IdPlanClassement();
  if (DataModuleBDDCommun().ModeAccesClient()) {
    std::string chemin;
    KELFact::PlanClassement(Journal, chemin, noeud);
  }
  return visu->Archiver(noeud, Date, Nom, true);
}

int64_t TFormSaisieEcr::DocumentPaniereEnCours() const {
  auto* visu = qobject_cast<TFormVisuPanierePDF*>(FVisuPaniere.data());
  return visu != nullptr ? visu->DocIdSelectionne(sdDocEnCours) : -1;
}

void TFormSaisieEcr::EcriturePosteePaniere() {
  auto* visu = qobject_cast<TFormVisuPanierePDF*>(FVisuPaniere.data());
  // The local recognition keeps what was learned of the third party once the entry is posted. The
  // platform's documents do not use it.
  if (auto* p = dynamic_cast<TFactPaniere*>(FFactureReconnue.get()); p && !DataModuleBDDCommun().ModeAccesClient())
    p->EnregInfosTiers();
  // When the document is not filed it stays in the basket, so the viewer is told to go on to the
  // next one. The recognition is reset before the list of documents is read again, so the next one
  // starts clean.
  if (visu != nullptr && !LierDocumentPaniere()) visu->DocumentSuivant();
  FSaisie->ReinitialiserReconnaissance(FFactureReconnue.get());
  if (visu != nullptr) visu->RechargerListeDocument();
}

bool TFormSaisieEcr::ArchiverDocumentCadre() const {
  // The same box as LierDocumentPaniere, tied to the basket mode itself; it is what the frame
  // receives when it validates.
  return FModePaniere && !CheckBoxArchiverGed->isHidden() && CheckBoxArchiverGed->isChecked();
}

void TFormSaisieEcr::XPSpeedButtonVoirJournalClick(bool Bas) {
  if (Bas) {
    // A height of zero means none was noted, and the layout then decides.
    if (FHauteurListe > 0) PanelListeEcr->resize(PanelListeEcr->width(), FHauteurListe);
    PanelListeEcr->setVisible(true);
    PanelRechercher->setVisible(true);
    XPSpeedButtonVoirJournal->setToolTip(QString::fromUtf8("Cacher le journal"));
  } else {
    // Noted before the list is hidden, for the next time it is shown and for the registry. A
    // hidden or flat panel does not overwrite a good value.
    if (PanelListeEcr->isVisible() && PanelListeEcr->height() > 0) FHauteurListe = PanelListeEcr->height();
    PanelListeEcr->setVisible(false);
    PanelRechercher->setVisible(false);
    XPSpeedButtonVoirJournal->setToolTip(QString::fromUtf8("Voir le journal"));
  }
}

void TFormSaisieEcr::ModificationLigneRefusee() {
  // Beside the revision window the form was opened to correct that line: declined, the form goes (once the
  // question is gone).
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == "FormBalance" && w->isVisible()) {
      QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
      return;
    }
}

void TFormSaisieEcr::EtatEcritureChange(int32_t NumEcr) {
  // The simplified entry starts from a new entry only.
  XPBitBtnSaisieSimple->setEnabled(NumEcr == -1);
}

void TFormSaisieEcr::AfficherDocumentEcriture(const std::string& Lien, bool Piece) {
  // For a piece the mark beside the button tells that the entry has a document, which takes an
  // identifier above zero. For a slip it is not shown, as each line has its own.
  if (!BoutonGED->GedAutorisee()) return;
  const int32_t id = EstLienGED(Lien) ? IdDocumentLienGED(Lien) : -1;
  BoutonGED->SetDaaId(id);
  BitBtnImgEcrGEd->setVisible(Piece && id > 0);
}

void TFormSaisieEcr::AfficherModification(bool Modification) {
  // Kept as well as shown on the button, because XPBitBtnSupprEcrClick tests it again before
  // cancelling.
  FModification = Modification;
  XPBitBtnSupprEcr->setEnabled(!Modification);
}

void TFormSaisieEcr::XPBitBtnSupprEcrClick() {
  if (ModeKELFact()) {
    // In the frame the lines go but the third party's stays, so the same invoice can be keyed
    // again.
    FCadreKELFact->SupprimerLigneSaufTiers();
    FCadreKELFact->MajAffichageEcriture();
    AfficherLignesDepuisCadre(-1, false);
    return;
  }
  // A new entry of the recognised document only: an entry under correction is never cancelled from here.
  if (!dynamic_cast<TFactPaniere*>(FFactureReconnue.get()) || FModification || FSaisie->NumEcr() == -2 ||
      !FSaisie->LignesEnCours())
    return;
  // Reached only for a document of the local recognition, with lines keyed in a new entry; the
  // focus then goes back to the journal to begin again.
  FSaisie->AnnulerSaisieEcriture();
  FocusSiPossible(EditJournal);
}

void TFormSaisieEcr::XPBitBtnModifDateRoxaClick() {
  TGenererEcriture& g = FSaisie->GenererEcriture();
  // An entry that is empty or not balanced cannot be posted, and this command posts before it
  // opens the window. The user is told and put back on the account.
  if (g.GetNbLignes() == 0 || g.GetSolde() != Currency()) {
    KelMessageDlg::Afficher("L'écriture doit être équilibrée avant de pouvoir la modifier !", mtWarning, mbOKSeul);
    if (PanelSaisirEcr->isEnabled()) FocusSiPossible(EditCompte);
    return;
  }
  // Read now: after posting, the engine starts on the next entry and these lines are gone.
  const std::string libelle = g.LLignes(0).LE_LIB;
  const int32_t avant = g.DerNumEcrValidee();
  // The form's own posting, so that it goes on with the next entry as after "+".
  if (ModeKELFact()) {
    if (FCadreKELFact->ValiderEcriture(ArchiverDocumentCadre())) AfficherLignesDepuisCadre(-1, false);
  } else {
    FSaisie->Valider();
  }
  // The number of the last posted entry is compared with the one before. If it has not moved, the
  // posting was refused and there is nothing to modify.
  const int32_t code = g.DerNumEcrValidee();
  if (code <= 0 || code == avant) return;
  TFormModifDteJnl modif(this);
  modif.SetEcrCode(code);
  modif.SetAppelDepuisSaisieOCR(true);
  modif.SetLibelleEcriture(libelle);
  if (modif.AfficherFeuille() != mrOk) return;
  // The window can change the entry's journal and date, so the journals are refreshed and the list
  // is placed on the entry again.
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
  FSaisie->RechargerListeSur(code);
  // The recognised invoice learns the date the entry keeps: its second line's day, its month and year.
  auto* facture = dynamic_cast<TFactPaniere*>(FFactureReconnue.get());
  if (facture == nullptr || DataModuleBDDCommun().ModeAccesClient()) return;
  auto q = KELBdd::CreerRequete("DB_D_COMPTA", Format("SELECT ECR_ANNEE, ECR_MOIS, LE_JOUR FROM ECRITURE INNER JOIN LIGNE_ECRITURE ON "
                                                      "ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE ECRITURE.ECR_CODE = %d ORDER BY LE_ORDRE",
                                                      code));
  // The rows come in the order of the lines, and the cursor is moved to the second. An entry of a
  // single line ends the method without telling the document anything.
  q->First();
  if (!q->Eof()) q->Next();
  if (q->Eof()) return;
  const int32_t a = q->FieldByName("ECR_ANNEE").AsInteger(), m = q->FieldByName("ECR_MOIS").AsInteger(), j = q->FieldByName("LE_JOUR").AsInteger();
  // The date is checked before it is written as DD/MM/YY: 5 March 2024 gives "05/03/24". The casts
  // to 16 bits come after the values are known to be positive.
  if (a > 0 && m >= 1 && m <= 12 && j >= 1 && KELDateHeure::VerifDate(static_cast<uint16_t>(a), static_cast<uint16_t>(m), static_cast<uint16_t>(j)))
    facture->MajDateSaisie(Format("%.2d/%.2d/%.2d", j, m, a % 100));
}

bool TFormSaisieEcr::LancerAnalyseDocument(bool Forcer) {
  TElementFacture* d = FFactureReconnue.get();
  // Without a document there is nothing to analyse. A keying from a document already under way
  // must not start a second one, since showing its lines can lead back here.
  if (!d || FSaisie->SaisieReconnaissanceEnCours()) return false;
  // The form is drawn once, when the keying is done.
  setUpdatesEnabled(false);
  // Turns the drawing on again whichever way the function ends, by a return or by an exception;
  // otherwise the form would stay frozen on screen.
  struct TRedessiner {
    QWidget* Form;
    ~TRedessiner() {
      Form->setUpdatesEnabled(true);
      Form->update();
    }
  } redessiner{this};
  // The work itself, shared by the two kinds of access. It is called directly for the local
  // recognition and from the wait window for the platform's. True means that something was keyed.
  const auto analyser = [this, d, Forcer] {
    if (ModeKELFact()) {
      // The frame starts over on the document, cancelling the entry it holds: never a stored one under correction.
      if (FSaisie->NumEcr() >= 0) return false;
      const bool web = DataModuleBDDCommun().ModeAccesClient();
      // The readiness test depends on the access: the platform's document says whether it has been
      // read, while the local one needs a result file or an invoice that carries its own data.
      if (web ? d->LADDocument() : (FichierResultatROXAExiste() || d->FacturX())) return FCadreKELFact->AnalyserDocument();
      return false;
    }
    return FSaisie->PreRemplirDepuisDocument(d, Forcer, PaniereVisible());
  };
  try {
    // The local reading has its result at hand and needs no wait window.
    if (!DataModuleBDDCommun().ModeAccesClient()) return analyser();
    // The platform's reading takes a while: inside the wait window, the viewer's document commands held meanwhile.
    QPointer<TFormVisuPanierePDF> visu = VisuPaniereWeb();
    if (visu) {
      // The document analysed is the one the viewer shows.
      d->ENumDoc(static_cast<int32_t>(visu->DocIdSelectionne(sdDocEnCours)));
      d->SetTypeDoc(visu->TypeDocEnCours());
      visu->DesactiverActions();
    }
    // Gives the viewer its commands back on the way out. It holds a guarded pointer, which turns
    // null if the viewer was closed during the wait.
    struct TReactiver {
      QPointer<TFormVisuPanierePDF>& Visu;
      ~TReactiver() {
        if (Visu) Visu->ActiverActions();
      }
    } reactiver{visu};
    // Filled by the work and returned once the window has closed, because Executer does not return
    // the result of the work.
    bool lu = false;
    TAttente attente("AttenteAnalyseRoxa");
    attente.SurTraitement = [&lu, &analyser](TAttente*) { lu = analyser(); };
    try {
      attente.Executer();
    } catch (const EAbort&) {
      // The failure is said by the wait window.
      return false;
    }
    return lu;
  } catch (const EGestion& e) {
    // A setting or a reading that fails stops the keying with its message; what is validated stays.
    KelMessageDlg::Afficher(e.what(), mtWarning, mbOKSeul);
    return false;
  }
}

std::string TFormSaisieEcr::AjouterTiersDepuisDocument(TElementFacture& D) {
  // Needs both the installed window and the right to create third parties; an empty text tells the
  // logic that no account was made.
  if (!AjoutTiersDocument() || !AutoriserFonction("CTIM")) return {};
  const bool web = DataModuleBDDCommun().ModeAccesClient();
  auto* local = dynamic_cast<TFactPaniere*>(&D);
  // The amount is proposed from the local recognition, when the document's amounts balance and its
  // total is not zero. Otherwise -1 is passed, for no amount.
  const bool montant = !web && D.EcrEquilibre() && D.MontantTTC().Montant != Currency();
  // The window is drawn: the analysis that asks for it keeps the form's drawing off.
  setUpdatesEnabled(true);
  const std::string compte = Trim(AjoutTiersDocument()(D, FSaisie->Reconnaissance().Infos.TypeDoc == 1,
                                                         montant ? D.LMontantHT(0).Montant.EnDouble() : -1, ""));
  // The drawing is held off again for the rest of the local analysis that called this.
  if (!web) setUpdatesEnabled(false);
  if (compte.empty()) return {};
  // The account was created by another window, so the table is read again before the new code is
  // written in the field and used.
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  DefinirTexte(zseCompte, compte);
  if (!web && local) {
    // The recognition works from lists of third parties it loaded earlier. They are loaded again,
    // and the document is matched with them once more, so that the account just created is found.
    // The amounts are adjusted only if they do not balance.
    FSaisie->ChargerTiersBanques();
    local->ChargerTiers(FSaisie->NatureJournal() == 2 ? 'C' : 'F', true);
    local->RecupererInfosDLL(true);
    if (!local->EcrEquilibre()) local->AjusterMontant();
  }
  return compte;
}

void TFormSaisieEcr::MajDonneesReconnaissance(int32_t Index) {
  auto* facture = dynamic_cast<TFactPaniere*>(FFactureReconnue.get());
  // The corrections are learned from what the user types. They are ignored for a document that is
  // not read locally or not read at all, and while the analysis itself is filling the lines.
  if (!facture || DataModuleBDDCommun().ModeAccesClient() || FSaisie->SaisieReconnaissanceEnCours() ||
      !facture->LADDocument())
    return;
  TGenererEcriture& g = FSaisie->GenererEcriture();
  // Index comes from the caller and may refer to a line already removed.
  if (Index < 0 || Index >= g.GetNbLignes()) return;
  const TLigneEcriture l = g.LLignes(Index);
  const std::string compte = Trim(l.CPT_CODE);
  // The account's class tells which amount of the invoice the line corrects: net, total or VAT. A
  // VAT line is passed with the code of the line before it, which is why it is skipped at the
  // first place.
  if (EstCompteHT(compte)) facture->MajDonneesSaisie(epHT, l, "");
  else if (EstCompteTiers(compte)) facture->MajDonneesSaisie(epTTC, l, "");
  else if (EstCompteTVA(compte) && Index > 0) facture->MajDonneesSaisie(epTVA, l, g.LLignes(Index - 1).TVA_CODE);
  // The number to compare is the invoice's in a journal that has one, otherwise the piece's. It is
  // passed on only if it differs from the one read.
  const std::string piece = JournalAvecNumFacture(g.GetEcriture().JNL_CODE) ? l.LE_FACTURE : l.LE_PIECE;
  if (Trim(facture->Piece().Text) != Trim(piece)) facture->MajDonneesSaisie(epPiece, l, "");
  facture->CreerFichierMOTS();
}

void TFormSaisieEcr::ChangementDocumentPaniere() {
  // Called by the viewer when another document is selected. It passes the document's identity to
  // the reading and to the entry logic, then either proposes a journal or refreshes the frame.
  TFormVisuPanierePDF* visu = VisuPaniereWeb();
  TElementFacture* d = FFactureReconnue.get();
  if (!visu || !d) return;
  d->SetNumPageEnCours(1);
  const int64_t id = visu->DocIdSelectionne(sdDocEnCours);
  TInfosDocumentRoxa& infos = FSaisie->InfosDocument();
  // -1 means that the basket shows no document: its name and comment are cleared, so they cannot
  // be attached to the next entry.
  if (id == -1) {
    d->ENumDoc(-1);
    infos.NomFichier.clear();
    infos.Commentaire.clear();
    AfficherSaisieKELFact();
    return;
  }
  // The viewer may announce the document it already shows, after reloading its list for example.
  // What has been keyed from it is then kept.
  if (id == d->NumDoc()) return;
  d->ENumDoc(static_cast<int32_t>(id));
  infos.NomFichier = visu->NomDocEnCours();
  infos.Commentaire = visu->CommentaireDocEnCours();
  infos.TypeDoc = visu->TypeDocEnCours();
  d->SetTypeDoc(infos.TypeDoc);
  // While the journal is still being chosen, -2 being the state with no entry open, the document's
  // type proposes one. The focus goes there if that journal exists; otherwise the frame is opened
  // on the document.
  if (PanelSaisirJnl->isVisible() && FSaisie->NumEcr() == -2) {
    const std::string journal = JournalPourTypeDocument(infos.TypeDoc);
    EditJournal->setText(Q(journal));
    if (DataModuleBDDCompta().TableJOURNAL()->Locate("JNL_CODE", {Variant(journal)}, {})) FocusSiPossible(EditJournal);
  } else {
    AfficherSaisieKELFact();
  }
}

void TFormSaisieEcr::JournalCharge() {
  // The filing plan depends on the journal, so it is asked again when the journal differs from the
  // one it was last worked out for.
  if (PaniereVisible() && (!FArbogedIdJournal || FJournalArboged != FSaisie->Journal()))
    AppliquerPlanClassementVisualiseur(true);
}

void TFormSaisieEcr::AppliquerPlanClassementVisualiseur(bool Value) {
  auto* visu = qobject_cast<TFormVisuPanierePDF*>(FVisuPaniere.data());
  if (!visu || DataModuleBDDCommun().ModeAccesClient()) return;
  std::string chemin;
  int32_t noeud = -1;
  // A plan that cannot be found is only traced, and the viewer keeps its own. The marks below are
  // then not set, so the next load of the journal tries again.
  try {
    KELFact::PlanClassementAutorise(S(EditJournal->text()), FLstArbogedIDAutorises, chemin, noeud);
  } catch (const EGestion& e) {
    KELLog::Ecrire("TFormSaisieEcr.PlanClassement", e.what());
    return;
  }
  visu->AffecterPlanClassement(noeud, chemin);
  // Remembered with the journal's code: the two together tell JournalCharge that the viewer is up
  // to date.
  FArbogedIdJournal = Value;
  FJournalArboged = FSaisie->Journal();
}

void PreparerBoutonGEDSaisie(TBoutonGED& Bouton, std::function<void(int32_t DaaId)> ApresLien) {
  // The common settings of the document button: the function whose rights apply, no document yet,
  // the four commands offered and the current exercise. Linking and pasting end in the same
  // callback, so it is copied for the first and moved into the second.
  Bouton.FctCode = "CSAI";
  Bouton.SetDaaId(-1);
  Bouton.Menus = {lmOuvrirDoc, lmLierDoc, lmSupprimerLien, lmCollerDoc};
  Bouton.ExerciceGED = tegN;
  Bouton.SurApresLierDoc = ApresLien;
  Bouton.SurCollerDoc = std::move(ApresLien);
}

bool BasculerVoirFactures(bool Coche, QCheckBox& Case, std::unique_ptr<TPaniere>& Visualisateur, bool Demarrer) {
  // Unticking frees the viewer, which closes it. The result tells the caller whether a document
  // can be shown.
  if (!Coche) {
    Visualisateur.reset();
    return false;
  }
  if (Demarrer) {
    // Demarrer is false when a viewer already runs, which is then used as it is. If it cannot
    // start, the box is unticked with its signals held, so its handlers do not take this for the
    // user's action, and the reason is shown.
    std::string erreur;
    Visualisateur = DemarrerVisualisateurPaniere(erreur);
    if (!Visualisateur) {
      const QSignalBlocker b(&Case);
      Case.setChecked(false);
      KelMessageDlg::Afficher(erreur, mtError, mbOKSeul);
      return false;
    }
  }
  return true;
}

void TFormSaisieEcr::CheckBoxVoirFacturesClick(bool Coche) {
  // A viewer is started unless one is running, and not in company access. Ticked, the box then
  // shows the document of the list's current row, and DeplacementListe follows the moves.
  if (BasculerVoirFactures(Coche, *CheckBoxVoirFactures, FVoirFactures,
                           !FVoirFactures && !DataModuleBDDCommun().ModeAccesClient()))
    AfficherDocumentListe();
}

void TFormSaisieEcr::AfficherDocumentListe() {
  if (!FVoirFactures) return;
  // A row without a document passes 0, so the viewer is told that there is nothing to show and
  // does not keep the previous document.
  const int32_t id = IdDocumentLienGED(FSaisie->LienGEDListe());
  FVoirFactures->ModeVisualisateur(true, id > 0 ? id : 0);
}

void TFormSaisieEcr::DecocherVoirFactures() {
  // The box is cleared without its signals, as the viewer is freed just below. With the box
  // already clear the call only makes sure that no viewer remains.
  if (CheckBoxVoirFactures->isChecked()) {
    const QSignalBlocker b(CheckBoxVoirFactures);
    CheckBoxVoirFactures->setChecked(false);
  }
  FVoirFactures.reset();
}

void TFormSaisieEcr::XPBitBtnReAnalyseClick() {
  // In the frame the document is read again only for a new entry; a stored one, whose number is
  // zero or more, would lose its lines.
  if (ModeKELFact()) {
    if (FSaisie->NumEcr() < 0) FCadreKELFact->AnalyserDocument();
    return;
  }
  // The earlier reading is dropped before the new one, which is forced. XPBitBtnOCRClick differs
  // in that it goes on from the present state without this reset.
  FSaisie->ReinitialiserReconnaissance(FFactureReconnue.get());
  LancerAnalyseDocument(true);
}

void TFormSaisieEcr::XPBitBtnOCRClick() {
  // In the frame this completes the analysis instead of starting it again, and here too not on a
  // stored entry.
  if (ModeKELFact()) {
    if (FSaisie->NumEcr() < 0) FCadreKELFact->CompleterAnalyseFacture();
    return;
  }
  LancerAnalyseDocument(true);
}

void TFormSaisieEcr::AfficherReconnaissance(bool MontantsAjustes, const std::string& Erreur) {
  // The two messages are independent: adjusted amounts on one side, on the other the reason why a
  // field could not be read, shown only when there is one.
  LabelRoxaMtAjuste->setVisible(MontantsAjustes);
  LabelRoxaErr->setText(Q(Erreur));
  LabelRoxaErr->setVisible(!Erreur.empty());
}

void TFormSaisieEcr::XPBitBtnParamPaniereClick() {
  TFormParamZonesOCR parametres(this);
  parametres.ShowModal();
  // The words searched for may have been changed in the window, so the local recognition loads
  // them again, whatever button closed it.
  if (auto* facture = dynamic_cast<TFactPaniere*>(FFactureReconnue.get())) facture->ChargerMots();
}

void TFormSaisieEcr::EnregistrerDeplacementSurZones(bool Valeur) {
  // The field, the two buttons and the registry change together. The value is written as "True" or
  // "False", the text PreparerOuverture compares when the form opens.
  FDeplacementSurZones = Valeur;
  XPBitBtnDeplacerOUI->setVisible(Valeur);
  XPBitBtnDeplacerNON->setVisible(!Valeur);
  KELRegistre::Ecrire(HKEY_CURRENT_USER, CleFenetreSaisieEcr, "DeplacementSurZones", Valeur ? "True" : "False");
}

}  // namespace kel
