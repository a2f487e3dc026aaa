/*
 * Shows the progress of the revision cycle by cycle and, under one row at a time, the detail of
 * that cycle with its ORI list. A one-second tick waits for the gatherer to deliver ttbrAvancement
 * while the loading indicator is up, then copies the list and rebuilds the rows from it. A single
 * TFrameDetailCycle is moved into the row being opened and filled there by Charger. Rows, click
 * handlers, AncCpt and object names refer to entries by their position in FListe, so the list and
 * the rows must be replaced together. Heights are fixed by hand, so opening, closing and
 * rebuilding recompute them.
 */
#include "revision/dashboard/qt/FrameDetailAvancement.h"

#include "revision/dashboard/qt/F_ChoixVisuMultipleEcr.h"

#include <QApplication>
#include <QGridLayout>
#include <QPointer>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "entries/forms/qt/F_VisuEcr.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "revision/dashboard/qt/F_ChoixVisuMultipleEcr.h"
#include "revision/dashboard/qt/F_RecapPtSuspens.h"
#include "revision/dashboard/qt/F_TableauDeBordRevision.h"
#include "revision/qt/AppelEditeurDestNote.h"
#include "ui/TAttente.h"
#include "ui/U_GestionCouleurs.h"
#include "yearend/framework/qt/ControleTravauxInventaire.h"
#include "yearend/ori/AppelORI.h"

namespace kel {

namespace {

// A label's click runs Action once the click is over: what it opens may rebuild the rows holding the label.
class TClicDiffere : public QObject {
public:
  // The label is the parent, so the filter is destroyed with it and callers keep no pointer to
  // what they create with new.
  TClicDiffere(QLabel* Label, std::function<void()> Action, bool Souligner = false)
      : QObject(Label), FAction(std::move(Action)), FSouligner(Souligner) {
    Label->installEventFilter(this);
    Label->setCursor(Qt::PointingHandCursor);
  }
  bool eventFilter(QObject* Objet, QEvent* Event) override {
    // A link (Souligner): underlined while the mouse is over it.
    if (FSouligner && (Event->type() == QEvent::Enter || Event->type() == QEvent::Leave)) {
      // The filter is installed on the label alone, by the constructor, which is what makes this
      // cast valid.
      auto* l = static_cast<QLabel*>(Objet);
      QFont police = l->font();
      police.setUnderline(Event->type() == QEvent::Enter);
      l->setFont(police);
      return false;
    }
    if (Event->type() != QEvent::MouseButtonRelease) return false;
    // The queued call holds its own copy of FAction and is bound to qApp, so it still runs if the
    // label is deleted before the event loop reaches it. Captured frames therefore have to be held
    // by QPointer and tested.
    QMetaObject::invokeMethod(qApp, FAction, Qt::QueuedConnection);
    return true;
  }

private:
  std::function<void()> FAction;
  bool FSouligner;
};

// The notes recap on a cycle ("*" every cycle), points in suspense or notes, narrowed to a category when given;
// closed first when shown, then opened for N, modal.
void OuvrirRecapCycle(const std::string& Cycle, const std::string& Categorie, bool PtSuspens) {
  TFormRecapPtSuspens& recap = FormRecapPtSuspens();
  if (recap.isVisible()) recap.close();
  // The three filters are set at each call, before the window opens, so that none is left over
  // from an earlier opening.
  recap.OuverturePtSuspens = PtSuspens;
  recap.Cycle = Cycle == "*" ? std::string() : Cycle;
  recap.Categorie = Categorie;
  recap.AfficherFeuille(true);
}

// Height in pixels of a closed row, and the unit of the panel heights: a list of 5 entries, the
// "*" one included, gives a cycle panel of 5 * 60 - 60 = 240.
constexpr int kHauteurLigneCycle = 60;

void FondLigne(QWidget* W, TColor Couleur) {
  // A plain child widget does not paint its palette's Window colour unless this is on; without it
  // the colour set below would not show.
  W->setAutoFillBackground(true);
  QPalette p = W->palette();
  p.setColor(QPalette::Window, CouleurCanevasQt(Couleur));
  W->setPalette(p);
}
void Gras(QLabel* L, bool Valeur) {
  QFont f = L->font();
  f.setBold(Valeur);
  L->setFont(f);
}

}  // namespace

// ---- The cycle detail ------------------------------------------------------------------------------------------

TFrameDetailCycle::TFrameDetailCycle(QWidget* Parent) : QWidget(Parent) {
  setObjectName("FrameDetailCycle");
  auto* h = new QHBoxLayout(this);
  PanelSolde = new QWidget(this);
  PanelSolde->setObjectName("PanelSolde");
  auto* g = new QGridLayout(PanelSolde);
  const char* const lignes[4] = {"Bilan", "Charges", "Produits", "Gestion"};
  const char* const colonnes[3] = {"Solde débiteur", "Solde créditeur", "Solde Net"};
  // Each exercise takes five grid rows, a heading then four lines, hence the offset e * 5. For N-1
  // (e = 1) and "Produits" (l = 2) the row is 5 + 2 + 1 = 8, and its net balance (c = 2) is named
  // LabelSolde122.
  for (int e = 0; e < 2; ++e) {
    g->addWidget(CreerLabel("LabelExercice", PanelSolde, e == 0 ? "Exercice N" : "Exercice N-1"), e * 5, 0);
    for (int c = 0; c < 3; ++c) g->addWidget(CreerLabel("LabelColonne", PanelSolde, colonnes[c]), e * 5, c + 1);
    for (int l = 0; l < 4; ++l) {
      g->addWidget(CreerLabel("LabelLigne", PanelSolde, lignes[l]), e * 5 + l + 1, 0);
      for (int c = 0; c < 3; ++c) {
        Solde[e][l][c] = CreerLabel(Format("LabelSolde%d%d%d", e, l, c).c_str(), PanelSolde);
        Solde[e][l][c]->setAlignment(Qt::AlignRight);
        g->addWidget(Solde[e][l][c], e * 5 + l + 1, c + 1);
      }
    }
  }
  h->addWidget(PanelSolde);

  PanelValNote = new QWidget(this);
  PanelValNote->setObjectName("PanelValNote");
  auto* v = new QVBoxLayout(PanelValNote);
  PanelValidation = new QWidget(PanelValNote);
  PanelValidation->setObjectName("PanelValidation");
  auto* gv = new QGridLayout(PanelValidation);
  gv->addWidget(CreerLabel("LabelVal", PanelValidation, "Validé :"), 0, 0);
  gv->addWidget(CreerLabel("LabelSurval", PanelValidation, "Survalidé :"), 1, 0);
  LabelColVal = CreerLabel("LabelColVal", PanelValidation);
  LabelColSurval = CreerLabel("LabelColSurval", PanelValidation);
  gv->addWidget(LabelColVal, 0, 1);
  gv->addWidget(LabelColSurval, 1, 1);
  v->addWidget(PanelValidation);
  LabelNbNoteCompte = CreerLabel("LabelNbNoteCompte", PanelValNote);
  PanelCatNoteCpt = new QWidget(PanelValNote);
  PanelCatNoteCpt->setObjectName("PanelCatNoteCpt");
  // Created empty here because RemplirCategories adds its labels through Liste->layout(); the same
  // goes for PanelCatNoteCal below.
  new QVBoxLayout(PanelCatNoteCpt);
  LabelNbNoteCalcul = CreerLabel("LabelNbNoteCalcul", PanelValNote);
  PanelCatNoteCal = new QWidget(PanelValNote);
  PanelCatNoteCal->setObjectName("PanelCatNoteCal");
  new QVBoxLayout(PanelCatNoteCal);
  LabelNbDocLies = CreerLabel("LabelNbDocLies", PanelValNote);
  LabelNbDocPerma = CreerLabel("LabelNbDocPerma", PanelValNote);
  LabelNbDocDA = CreerLabel("LabelNbDocDA", PanelValNote);
  for (QWidget* w : std::initializer_list<QWidget*>{LabelNbNoteCompte, PanelCatNoteCpt, LabelNbNoteCalcul, PanelCatNoteCal, LabelNbDocLies,
                                                    LabelNbDocPerma, LabelNbDocDA})
    v->addWidget(w);
  h->addWidget(PanelValNote);

  auto* suivi = new QWidget(this);
  suivi->setObjectName("PanelSuiviORI");
  auto* vs = new QVBoxLayout(suivi);
  auto* entete = new QWidget(suivi);
  auto* he = new QHBoxLayout(entete);
  for (const char* t : {"Génération", "Ecriture", "Collab", "Date", "Collab", "Date", "Visa"}) he->addWidget(CreerLabel("LabelEnteteORI", entete, t));
  vs->addWidget(entete);
  ScrollBoxORI = new QWidget(suivi);
  ScrollBoxORI->setObjectName("ScrollBoxORI");
  new QVBoxLayout(ScrollBoxORI);
  vs->addWidget(ScrollBoxORI);
  h->addWidget(suivi, 1);
}

// Replaces the labels of one category list. A line with an empty Code gets a label without a
// click; the others open the notes recap on the code and cycle split from Code. "12;B" gives
// category "12" and cycle "B"; without a semicolon the whole text is the category and the cycle
// stays empty.
void TFrameDetailCycle::RemplirCategories(QWidget* Liste, const std::vector<TLigneCategorie>& Lignes) {
  // Direct children only: deeper widgets go with their parent and would otherwise be deleted
  // twice. The list's layout is not a widget, so it stays for the new labels.
  for (QWidget* w : Liste->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete w;
  for (const TLigneCategorie& l : Lignes) {
    QLabel* label = CreerLabel("LabelCategorie", Liste, l.Libelle);
    label->setProperty("Info", QString::fromStdString(l.Code));
    // A category's notes of the cycle (the hint holds "code;cycle"); the dashboard window refreshed after when it
    // is shown.
    const size_t separateur = l.Code.find(';');
    if (!l.Code.empty())
      new TClicDiffere(label, [cadre = QPointer<TFrameDetailCycle>(this), code = l.Code.substr(0, separateur),
                               cycle = separateur == std::string::npos ? std::string() : l.Code.substr(separateur + 1)] {
        // The recap is modal and events keep running behind it, so this frame may be gone on
        // return; the QPointer is tested before the window is looked up.
        OuvrirRecapCycle(cycle, code, false);
        if (!cadre) return;
        if (auto* tableau = qobject_cast<TFormTableauDeBordRevision*>(cadre->window()); tableau != nullptr && tableau->isVisible())
          tableau->Rafraichir();
      });
    Liste->layout()->addWidget(label);
  }
}

// Fills the panel for one cycle; called again on the same frame each time a row is opened, so
// every label and both category lists are rewritten. FListe and FCycle are replaced first, because
// the ORI rows built at the end depend on them.
void TFrameDetailCycle::Charger(const TDetailAvancement& D) {
  FListe = D.ListeGenerationORI;
  // FCycle is a single character: the first of the code, or a space when the code is empty, which
  // avoids reading the first character of an empty string as a cycle.
  FCycle = D.Cycle.empty() ? ' ' : D.Cycle[0];
  PanelSolde->setVisible(D.NombreCompte > 0);
  const TDetailCycleAffiche a = DetailCycleAffiche(D);
  for (int l = 0; l < 4; ++l)
    for (int c = 0; c < 3; ++c) {
      Texte(Solde[0][l][c], a.SoldesN[l][c]);
      Texte(Solde[1][l][c], a.SoldesNM1[l][c]);
    }
  // The notes column stays hidden when there is neither a validation, nor a category, nor a
  // document. The four document counts are summed, so one document of any of these kinds is enough
  // to show it.
  PanelValNote->setVisible(D.CycleVal || D.CycleSurval || !a.CategoriesCompte.empty() || !a.CategoriesCalcul.empty() ||
                           D.NombreDocLieCompte + D.NombreDoc + D.NombreDocPermanent + D.NombreDocAnnuel > 0);
  Texte(LabelColVal, a.ColVal);
  Texte(LabelColSurval, a.ColSurval);
  PanelValidation->setFixedHeight(a.HauteurValidation);
  Texte(LabelNbNoteCompte, a.NbNoteCompte);
  Texte(LabelNbNoteCalcul, a.NbNoteCalcul);
  RemplirCategories(PanelCatNoteCpt, a.CategoriesCompte);
  RemplirCategories(PanelCatNoteCal, a.CategoriesCalcul);
  Texte(LabelNbDocLies, a.NbDocLies);
  Texte(LabelNbDocPerma, a.NbDocPerma);
  Texte(LabelNbDocDA, a.NbDocDA);
  // An entry that arrives without its ORI list has it fetched here, by FCycle, which must already
  // be set.
  if (FListe.empty()) FListe = TTableauDeBordRevision::RecupererORICycle(FCycle);
  ConstruireListeORI();
}

// Rebuilds the ORI rows from FListe. The buttons capture the position in the list, so this has to
// run after each replacement of FListe, as Charger and GenererORI do; otherwise a click would act
// on another entry. The box is hidden meanwhile so that the half-built rows are not seen.
void TFrameDetailCycle::ConstruireListeORI() {
  ScrollBoxORI->hide();
  for (QWidget* w : ScrollBoxORI->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete w;
  for (size_t i = 0; i < FListe.size(); ++i) {
    const TGenerationORI& o = FListe[i];
    auto* ligne = new QWidget(ScrollBoxORI);
    ligne->setObjectName(QString("LigneORI%1").arg(i));
    ligne->setFixedHeight(30);
    if (i % 2 == 1) FondLigne(ligne, TGestionCouleur::StringToColorVR("GRIS_LIGNE_VR"));
    auto* h = new QHBoxLayout(ligne);
    h->setContentsMargins(8, 0, 0, 0);
    // Position and cycle joined for the hint: the third entry of cycle B gives "2;B".
    const QString info = QString("%1;%2").arg(i).arg(QChar(FCycle));
    auto* libelle = new QToolButton(ligne);
    libelle->setObjectName("LabelAssistant");
    libelle->setText(QString::fromStdString(o.Libelle));
    libelle->setToolTip(info);
    libelle->setAutoRaise(true);
    // Copied out because o refers into FListe, which may be replaced while the button still
    // exists.
    const int32_t code = o.CodeORI;
    connect(libelle, &QToolButton::clicked, this, [code] { LancerAssistantORI(static_cast<TCodeORI>(code)); });
    h->addWidget(libelle, 1);
    // Adds the button to the row's layout as it creates it, so the order of the calls is the order
    // on screen. It captures the row by reference and serves within this pass of the loop only.
    auto bouton = [&](const char* Nom, const char* IconeNom, const QString& Conseil) {
      auto* b = new QToolButton(ligne);
      b->setObjectName(Nom);
      Icone(b, IconeNom);
      b->setToolTip(Conseil);
      b->setCursor(Qt::PointingHandCursor);
      h->addWidget(b);
      return b;
    };
    // A generated entry offers regeneration and the view of its entries, then who generated and
    // who signed, and when; a date of 0 is shown blank. An entry not yet generated has the single
    // generate button. Both generation buttons go through GenererORI.
    if (o.Generee) {
      QToolButton* regenerer = bouton("ImageRegenerer", "Commun\\Rafraichir", info);
      QToolButton* voir = bouton("ImageVoir", "Commun\\Chercher", QString::fromStdString(o.ReferenceEcriture));
      connect(regenerer, &QToolButton::clicked, this, [this, i] { GenererORI(i); });
      connect(voir, &QToolButton::clicked, this, [this, i] { VoirEcritures(i); });
      h->addWidget(CreerLabel("LabelCollabGen", ligne, o.GenerationUtilisateur));
      h->addWidget(CreerLabel("LabelDateGen", ligne, o.GenerationDate != 0 ? DateToStr(o.GenerationDate) : ""));
      h->addWidget(CreerLabel("LabelCollabVisa", ligne, o.VisaUtilisateur));
      h->addWidget(CreerLabel("LabelDateVisa", ligne, o.VisaDate != 0 ? DateToStr(o.VisaDate) : ""));
    } else {
      QToolButton* generer = bouton("ImageGenerer", "Compta\\Initialisation", info);
      connect(generer, &QToolButton::clicked, this, [this, i] { GenererORI(i); });
    }
    ScrollBoxORI->layout()->addWidget(ligne);
  }
  ScrollBoxORI->show();
}

// Generates one ORI behind the wait window, then reads the list again and rebuilds the rows.
// Returns false for a position outside the list or when the wait window ends in EAbort; in both
// cases the list and the rows stay as they were.
bool TFrameDetailCycle::GenererORI(size_t Index) {
  if (Index >= FListe.size()) return false;
  const TCodeORI code = static_cast<TCodeORI>(FListe[Index].CodeORI);
  // Declared before the wait window, whose work captures it by reference, so it is destroyed after
  // that window.
  TControleTravauxInventaire controle;
  TAttente attente("AttenteORI");
  attente.SetTitre("Patientez");
  attente.SetTexte("Traitement de l'DAZ " + FListe[Index].Libelle + "...");
  attente.SurTraitement = [&controle, code](TAttente*) {
    try {
      controle.GenerationSeul(code);
    } catch (const std::exception& e) {
      // Any standard exception is turned into an EGestion carrying its message, so the wait window
      // receives the failure under one type with a text for the user.
      throw EGestion("une erreur est survenue durant le traitement : \n" + MessageException(e));
    }
  };
  try {
    attente.Executer();
  } catch (const EAbort&) {
    // The wait window reported the failure.
    return false;
  }
  // Generation changes the state, user and date of the entry, so the list is read again rather
  // than patched; positions may change with it, hence the rebuild that follows.
  FListe = TTableauDeBordRevision::RecupererORICycle(FCycle);
  ConstruireListeORI();
  return true;
}

// Looks up the entries whose reference matches that of the ORI, within the exercise being revised:
// a message when there are none, the entry viewer for one, the chooser for several.
void TFrameDetailCycle::VoirEcritures(size_t Index) {
  if (Index >= FListe.size()) return;
  // This one flag picks both the bounds of the search and, further down, the chooser's period; the
  // two must agree or the chooser would list another exercise than the one searched.
  const bool np1 = RevisionApresFinExercice();
  const TDateTime debut = np1 ? DebutExerciceNPlus(1) : DebutExercice();
  const TDateTime fin = np1 ? FinExerciceNPlus(1) : FinExercice();
  auto cle = [](TDateTime D) {
    int a = 0, m = 0, j = 0;
    DecodeDate(D, a, m, j);
    // 7 March 2024 becomes 2024 * 10000 + 3 * 100 + 7 = 20240307, so comparing the numbers
    // compares the dates. The query builds its side with the same formula.
    return a * 10000 + m * 100 + j;
  };
  // The date of a line as its year, month and day put together: the same test on every engine.
  const std::string sql = Format(
      "SELECT DISTINCT ECRITURE.ECR_CODE FROM ECRITURE INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE "
      "WHERE ECR_REF LIKE %s AND (ECR_ANNEE * 10000 + ECR_MOIS * 100 + LE_JOUR) BETWEEN %d AND %d",
      KELValSQLJet::Instance().Texte(FListe[Index].ReferenceEcriture), cle(debut), cle(fin));
  std::vector<int32_t> ecritures;
  // The join yields a row for each matching line of an entry; DISTINCT reduces them to one code
  // per entry, so the size of this list tells one entry from several.
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", sql); !q->Eof(); q->Next())
    ecritures.push_back(q->FieldByName("ECR_CODE").AsInteger());
  if (ecritures.empty()) {
    KelMessageDlg::Afficher("Il n'y a aucune écriture associée à cet assistant", mtInformation, mbOKSeul);
    return;
  }
  if (ecritures.size() == 1) {
    auto* visu = new TFormVisuEcr;
    // The viewer has no parent and no pointer to it is kept: Qt deletes it when it is closed.
    visu->setAttribute(Qt::WA_DeleteOnClose);
    visu->SetAfficherEnFenetreLibre(true);
    visu->SetCacherBoutons(true);
    visu->AfficherEcriture(ecritures[0]);
  }
  if (ecritures.size() > 1) {
    // Several entries: the chooser of the entries of that reference, in the exercise the dashboard shows.
    TFormChoixVisuMultipleEcr& choix = FormChoixVisuMultipleEcr();
    choix.Periode_N = !np1;
    choix.AfficherEnFenetreLibre = true;
    choix.CacherBoutonsVisuEcr = true;
    choix.AfficherEcrituresMultiple(FListe[Index].ReferenceEcriture);
  }
}

// ---- The progress by cycle -------------------------------------------------------------------------------------

TFrameDetailAvancement::TFrameDetailAvancement(QWidget* Parent) : QWidget(Parent) {
  // Builds the fixed parts, namely headings, indicator, two row panels and footer; the rows
  // themselves come from TimerCycleTimer. The "*" entry has a panel of its own above the cycles.
  setObjectName("FrameDetailAvancement");
  auto* v = new QVBoxLayout(this);
  auto* entetes = new QWidget(this);
  auto* he = new QHBoxLayout(entetes);
  auto* note = new QWidget(entetes);
  note->setObjectName("PanelEntNote");
  auto* hn = new QHBoxLayout(note);
  for (const char* t : {"Notes de cycle", "Pts en suspens", "Notes de compte", "Notes de calcul"}) hn->addWidget(CreerLabel("LabelEntNote", note, t));
  he->addWidget(note);
  PanelEntRevision = new QWidget(entetes);
  PanelEntRevision->setObjectName("PanelEntRevision");
  PanelEntRevision->setFixedWidth(500);
  auto* hr = new QHBoxLayout(PanelEntRevision);
  hr->addWidget(CreerLabel("LabelEntComptes", PanelEntRevision, "Comptes révisés supervisés"));
  hr->addWidget(CreerLabel("LabelEntDoc", PanelEntRevision, "Doc. liés aux comptes"));
  hr->addWidget(CreerLabel("LabelEntGuide", PanelEntRevision, "Guide de révision"));
  VirtualImageDepliRev = new QToolButton(PanelEntRevision);
  VirtualImageDepliRev->setObjectName("VirtualImageDepliRev");
  Icone(VirtualImageDepliRev, "Commun\\Precedent");
  hr->addWidget(VirtualImageDepliRev);
  he->addWidget(PanelEntRevision);
  PanelEntBilanGestion = new QWidget(entetes);
  PanelEntBilanGestion->setObjectName("PanelEntBilanGestion");
  PanelEntBilanGestion->setFixedWidth(330);
  auto* hb = new QHBoxLayout(PanelEntBilanGestion);
  hb->addWidget(CreerLabel("LabelEntBilan", PanelEntBilanGestion, "Bilan"));
  hb->addWidget(CreerLabel("LabelEntGestion", PanelEntBilanGestion, "Gestion"));
  VirtualImageDepliBilGest = new QToolButton(PanelEntBilanGestion);
  VirtualImageDepliBilGest->setObjectName("VirtualImageDepliBilGest");
  // The width to return to when unfolded, read back by Plier; it has to match the fixed width
  // given to the panel above.
  VirtualImageDepliBilGest->setProperty("Tag", 330);
  Icone(VirtualImageDepliBilGest, "Commun\\Precedent");
  hb->addWidget(VirtualImageDepliBilGest);
  he->addWidget(PanelEntBilanGestion);
  v->addWidget(entetes);
  connect(VirtualImageDepliRev, &QToolButton::clicked, this, [this] { Plier(VirtualImageDepliRev); });
  connect(VirtualImageDepliBilGest, &QToolButton::clicked, this, [this] { Plier(VirtualImageDepliBilGest); });

  ActivityIndicatorChargement = CreerIndicateur("ActivityIndicatorChargement", this);
  v->addWidget(ActivityIndicatorChargement);
  PanelCycleTous = new QWidget(this);
  PanelCycleTous->setObjectName("PanelCycleTous");
  new QVBoxLayout(PanelCycleTous);
  PanelCycleTous->layout()->setContentsMargins(0, 0, 0, 0);
  v->addWidget(PanelCycleTous);
  PanelCycle = new QWidget(this);
  PanelCycle->setObjectName("PanelCycle");
  new QVBoxLayout(PanelCycle);
  PanelCycle->layout()->setContentsMargins(0, 0, 0, 0);
  // The panel's height is counted as 60 per row, so spacing or margins between rows would make
  // them overrun it.
  PanelCycle->layout()->setSpacing(0);
  v->addWidget(PanelCycle);
  auto* pied = new QWidget(this);
  auto* hp = new QHBoxLayout(pied);
  LabelCompteVises = CreerLabel("LabelCompteVises", pied);
  LabelCompteSupervises = CreerLabel("LabelCompteSupervises", pied);
  LabelTotalCompte = CreerLabel("LabelTotalCompte", pied);
  LabelQuestionVises = CreerLabel("LabelQuestionVises", pied);
  LabelTotalQuestionVises = CreerLabel("LabelTotalQuestionVises", pied);
  for (QLabel* l : {LabelCompteVises, LabelCompteSupervises, LabelTotalCompte, LabelQuestionVises, LabelTotalQuestionVises}) hp->addWidget(l);
  v->addWidget(pied);
  v->addStretch(1);

  FrameDetailCycle = new TFrameDetailCycle(this);
  FrameDetailCycle->hide();
  FTimer = new QTimer(this);
  FTimer->setInterval(1000);
  connect(FTimer, &QTimer::timeout, this, &TFrameDetailAvancement::TimerCycleTimer);
  // The timer runs for the life of the frame. A tick returns at once until a dashboard is set, its
  // section is available and the indicator is up.
  FTimer->start();
}

// Discards the open detail and asks for the section again. The old rows stay until the tick
// replaces them, so the detail is recreated at once, hidden and with no row marked open, ready for
// a click in between.
void TFrameDetailAvancement::Rafraichir() {
  delete FrameDetailCycle;
  FrameDetailCycle = new TFrameDetailCycle(this);
  FrameDetailCycle->hide();
  DetailOuvert = false;
  AncCpt = -1;
  if (FTableauBord) FTableauBord->LancerRecuperation(ttbrAvancement);
  // Showing the indicator is what lets the tick rebuild the rows once the section is available.
  ActivityIndicatorChargement->show();
}

// Finds the row of a list position by its object name, in either panel, since the "*" row does not
// sit with the cycles. Returns null when no row has that position.
QWidget* TFrameDetailAvancement::Ligne(int Index) const {
  const QString nom = QString("FrameCycle%1").arg(Index);
  if (auto* l = PanelCycle->findChild<QWidget*>(nom, Qt::FindDirectChildrenOnly)) return l;
  return PanelCycleTous->findChild<QWidget*>(nom, Qt::FindDirectChildrenOnly);
}

// Rebuilds the rows once per gathering: hiding the indicator near the end closes the test on the
// first line, and the following ticks do nothing until Rafraichir shows it again.
void TFrameDetailAvancement::TimerCycleTimer() {
  if (!FTableauBord || !FTableauBord->VariableDisponible(ttbrAvancement) || ActivityIndicatorChargement->isHidden()) return;
  PanelCycle->hide();
  if (FrameDetailCycle) {
    FrameDetailCycle->hide();
    // An open detail is a descendant of its row and would be deleted with it in the loop below;
    // giving it back to the frame keeps the pointer valid.
    FrameDetailCycle->setParent(this);
  }
  for (QWidget* l : Lignes) delete l;
  Lignes.clear();
  DetailOuvert = false;
  AncCpt = -1;
  const TAvancement a = FTableauBord->Avancement();
  // The frame works on its own copy, which stays in step with the rows until the next rebuild. A
  // section without a list gives an empty one, hence no rows.
  FListe = a.ListeDetailAvancement ? *a.ListeDetailAvancement : std::vector<TDetailAvancement>{};
  const TColor fond = CouleurFondPanneau();
  for (size_t i = 0; i < FListe.size(); ++i) {
    const TDetailAvancement& d = FListe[i];
    const bool tous = d.Cycle == "*";
    QWidget* parent = tous ? PanelCycleTous : PanelCycle;
    auto* ligne = new QWidget(parent);
    ligne->setObjectName(QString("FrameCycle%1").arg(i));
    ligne->setFixedHeight(kHauteurLigneCycle);
    if (!tous && i % 2 == 1) FondLigne(ligne, TGestionCouleur::StringToColorVR("GRIS_LIGNE_VR"));
    auto* vl = new QVBoxLayout(ligne);
    vl->setContentsMargins(0, 0, 0, 0);
    auto* haut = new QWidget(ligne);
    // The header strip keeps its own fixed height, so when the row grows for a detail the extra
    // space goes to the zone below it.
    haut->setFixedHeight(kHauteurLigneCycle);
    auto* h = new QHBoxLayout(haut);
    const TLigneAvancement l = LigneAvancement(d, fond);
    auto* deplie = new QToolButton(haut);
    deplie->setObjectName("VirtualImageDeplie");
    deplie->setToolTip(QString::number(i));
    Icone(deplie, "Commun\\Suivant");
    connect(deplie, &QToolButton::clicked, this, [this, i] { OuvrirDetail(static_cast<int>(i)); });
    h->addWidget(deplie);
    QLabel* cycle = CreerLabel("LabelCycle", haut, l.Libelle);
    cycle->setToolTip(QString::number(i));
    Gras(cycle, tous);
    // The caption opens or closes the detail as the icon does.
    new TClicDiffere(
        cycle, [cadre = QPointer<TFrameDetailAvancement>(this), i] {
          if (cadre) cadre->OuvrirDetail(static_cast<int>(i));
        },
        true);
    h->addWidget(cycle, 1);
    QLabel* val = CreerLabel("VirtualImageValSurval", haut, l.IconeValidation);
    val->setToolTip(QString::fromStdString(l.ConseilValidation));
    val->setVisible(!l.IconeValidation.empty());
    h->addWidget(val);
    // The cycle's note, opened in its editor.
    auto* note = new QToolButton(haut);
    note->setObjectName("VirtualImageNote");
    note->setToolTip(QString::fromStdString(d.Cycle));
    note->setVisible(d.NoteDeCycle);
    // Copied for the click, since d refers into FListe, which the next rebuild replaces.
    const std::string code = d.Cycle;
    connect(note, &QToolButton::clicked, this, [code] { AppelerEditeurNoteCycle(code, 0, false); });
    h->addWidget(note);
    QLabel* pts = CreerLabel("LabelPtSuspens", haut, l.PtSuspens);
    Colorer(pts, CouleurRouge);
    QLabel* ncpt = CreerLabel("LabelNoteCompte", haut, l.NoteCompte);
    Colorer(ncpt, CouleurNoteCycle);
    QLabel* ncal = CreerLabel("LabelNoteCalcul", haut, l.NoteCalcul);
    if (l.NoteCalcul != "-") Colorer(ncal, CouleurNoteCycle);
    for (QLabel* x : {pts, ncpt, ncal}) {
      // The label is placed before the test on the cycle code, so a row without a code keeps its
      // columns aligned and merely has no click on them.
      h->addWidget(x);
      // The row's points (tag 1) or notes: the recap on the cycle, then the view gathered again.
      if (d.Cycle.empty()) continue;
      new TClicDiffere(
          x,
          [cadre = QPointer<TFrameDetailAvancement>(this), cycle = d.Cycle, points = x == pts] {
            OuvrirRecapCycle(cycle, "", points);
            if (cadre) cadre->Rafraichir();
          },
          true);
    }
    h->addWidget(GraphiqueBarres("ChartCompteRevSuprev", haut, 160, 40, l.BarresComptes, !l.AucunCompte));
    QLabel* aucunCpt = CreerLabel("LabelAucunCompte", haut, "Aucun compte rattaché à ce cycle.");
    aucunCpt->setVisible(l.AucunCompte);
    h->addWidget(aucunCpt);
    QLabel* dehors = CreerLabel("LabelAucunCptRev", haut, l.AucunCptRev);
    dehors->setVisible(!l.AucunCptRev.empty());
    h->addWidget(dehors);
    h->addWidget(CreerLabel("LabelDocLies", haut, l.DocLies));
    TWidgetGraphique* guide = GraphiqueBarres("ChartGuidRev", haut, 120, 40, l.BarresGuide, !l.AucuneQuestion);
    guide->setToolTip(QString::fromStdString(l.ConseilGuide));
    h->addWidget(guide);
    QLabel* aucuneQ = CreerLabel("LabelAucuneQuestion", haut, "Aucune question rattachée à ce cycle.");
    aucuneQ->setVisible(l.AucuneQuestion);
    h->addWidget(aucuneQ);
    // Plier finds these labels by name and uses the result without a null test, so a name changed
    // here must be changed there too.
    for (auto [nom, t] : {std::pair{"LabelBilanN", l.BilanN}, {"LabelBilanNm1", l.BilanNM1}, {"LabelGestionN", l.GestionN},
                          {"LabelGestionNm1", l.GestionNM1}})
      h->addWidget(CreerLabel(nom, haut, t));
    QLabel* fleche = CreerLabel("VirtualImageFleche", haut, l.Fleche);
    fleche->setVisible(!l.Fleche.empty());
    h->addWidget(fleche);
    vl->addWidget(haut);
    // Stays hidden and empty until OuvrirDetail moves the shared detail frame into it.
    auto* zone = new QWidget(ligne);
    zone->setObjectName("PanelFrameCycle");
    new QVBoxLayout(zone);
    zone->layout()->setContentsMargins(0, 0, 0, 0);
    zone->hide();
    vl->addWidget(zone);
    parent->layout()->addWidget(ligne);
    Lignes.push_back(ligne);
  }
  const TPiedAvancement p = PiedAvancement(FListe);
  Texte(LabelCompteVises, p.CompteVises);
  Texte(LabelCompteSupervises, p.CompteSupervises);
  Texte(LabelTotalCompte, p.TotalCompte);
  Texte(LabelQuestionVises, p.QuestionVises);
  Texte(LabelTotalQuestionVises, p.TotalQuestionVises);
  // The list holds the cycles and the all-cycles entry: the cycle panel takes every row but that one.
  PanelCycle->setFixedHeight(std::max(0, static_cast<int>(FListe.size()) * kHauteurLigneCycle - kHauteurLigneCycle));
  ActivityIndicatorChargement->hide();
  PanelCycle->show();
  // Plier toggles, so the icon is tested first: a column already folded would be unfolded by a
  // second call. Passing false keeps the setting just read from being written back.
  if (!LireReglage(kCleFrameDetailAvancement, "RevisionDeplier", true) && IconeDe(VirtualImageDepliRev) == "Commun\\Precedent")
    Plier(VirtualImageDepliRev, false);
  if (!LireReglage(kCleFrameDetailAvancement, "BilanGestionDeplier", true) && IconeDe(VirtualImageDepliBilGest) == "Commun\\Precedent")
    Plier(VirtualImageDepliBilGest, false);
}

// Folds or unfolds one group of columns, in the headings and in the rows. The icon itself holds
// the state: "Precedent" means unfolded, so the click folds. With Ecrire the new state is stored
// as an "unfolded" flag, false after folding.
void TFrameDetailAvancement::Plier(QToolButton* Image, bool Ecrire) {
  const bool plier = IconeDe(Image) == "Commun\\Precedent";
  if (Image == VirtualImageDepliRev) {
    // A relative change: 500 becomes 296 and then 500 again, which holds because each call
    // reverses the one before. The other group instead returns to the width kept in Tag.
    PanelEntRevision->setFixedWidth(PanelEntRevision->width() + (plier ? -204 : 204));
    for (const char* n : {"LabelEntGuide"}) PanelEntRevision->findChild<QLabel*>(n)->setVisible(!plier);
    LabelQuestionVises->setVisible(!plier);
    LabelTotalQuestionVises->setVisible(!plier);
    for (QWidget* l : Lignes) {
      // On unfolding, a row that shows its "no question" label keeps its chart hidden. isVisibleTo
      // asks about the label within its row, so the answer holds even while the view itself is not
      // on screen.
      if (auto* g = l->findChild<TWidgetGraphique*>("ChartGuidRev")) g->setVisible(!plier && !l->findChild<QLabel*>("LabelAucuneQuestion")->isVisibleTo(l));
    }
  } else {
    PanelEntBilanGestion->setFixedWidth(plier ? Image->width() + 25 : Image->property("Tag").toInt());
    for (const char* n : {"LabelEntBilan", "LabelEntGestion"}) PanelEntBilanGestion->findChild<QLabel*>(n)->setVisible(!plier);
    for (QWidget* l : Lignes)
      for (const char* n : {"LabelBilanN", "LabelBilanNm1", "LabelGestionN", "LabelGestionNm1"}) l->findChild<QLabel*>(n)->setVisible(!plier);
  }
  Icone(Image, plier ? "Commun\\Suivant" : "Commun\\Precedent");
  if (Ecrire) EcrireReglage(kCleFrameDetailAvancement, Image == VirtualImageDepliRev ? "RevisionDeplier" : "BilanGestionDeplier", !plier);
}

// Opens the detail under a row, after closing the one already open; on the open row itself it only
// closes. Both the icon and the caption of a row lead here.
void TFrameDetailAvancement::OuvrirDetail(int Index) {
  if (AncCpt != -1)
    if (QWidget* ouverte = Ligne(AncCpt)) {
      ouverte->setFixedHeight(kHauteurLigneCycle);
      ouverte->findChild<QWidget*>("PanelFrameCycle")->hide();
      Icone(ouverte->findChild<QToolButton*>("VirtualImageDeplie"), "Commun\\Suivant");
      // Opening sets the caption bold; closing returns it to normal, except for the "*" entry,
      // which is bold from the start.
      Gras(ouverte->findChild<QLabel*>("LabelCycle"), FListe[static_cast<size_t>(AncCpt)].Cycle == "*");
      PanelCycleTous->setFixedHeight(PanelCycleTous->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).empty() ? 0 : kHauteurLigneCycle);
      PanelCycle->setFixedHeight(std::max(0, static_cast<int>(FListe.size()) * kHauteurLigneCycle - kHauteurLigneCycle));
    }
  QWidget* ligne = Ligne(Index);
  if (!ligne) return;
  // The block above has already folded the row back; what remains is to hide the detail and forget
  // the position.
  if (Index == AncCpt) {
    DetailOuvert = false;
    AncCpt = -1;
    FrameDetailCycle->hide();
    return;
  }
  QWidget* zone = ligne->findChild<QWidget*>("PanelFrameCycle");
  // Changing a widget's parent hides it in Qt, even when it was visible in the previous row, hence
  // the show() further down.
  FrameDetailCycle->setParent(zone);
  zone->layout()->addWidget(FrameDetailCycle);
  FrameDetailCycle->SetTableauBord(FTableauBord);
  Icone(ligne->findChild<QToolButton*>("VirtualImageDeplie"), "Commun\\Bas");
  Gras(ligne->findChild<QLabel*>("LabelCycle"), true);
  FrameDetailCycle->Charger(FListe[static_cast<size_t>(Index)]);
  FrameDetailCycle->show();
  zone->show();
  // Measured after Charger, because the height depends on the categories and ORI rows just
  // created. A hint of 240 gives a zone of 240 and a row of 300; with 5 entries the cycle panel
  // goes from 240 to 480. A hint below 100 is raised to 100.
  const int hauteur = std::max(FrameDetailCycle->sizeHint().height(), 100);
  zone->setFixedHeight(hauteur);
  ligne->setFixedHeight(hauteur + kHauteurLigneCycle);
  if (ligne->parentWidget() == PanelCycleTous)
    PanelCycleTous->setFixedHeight(hauteur + kHauteurLigneCycle);
  else
    PanelCycle->setFixedHeight(std::max(0, static_cast<int>(FListe.size()) * kHauteurLigneCycle - kHauteurLigneCycle) + hauteur);
  // Recorded last, once the row is open: the next call uses it to find the row to fold back.
  AncCpt = Index;
  DetailOuvert = true;
}

}  // namespace kel
