/*
 * Edits the vehicle-tax tariffs one vintage at a time: FTarif holds the row shown, and the edits,
 * keyed by column name, hold what the user types. Afficher loads a vintage into FTarif, Remplir
 * copies it to the widgets, then AdapterAffichageMillesime sets the captions and hides what that
 * vintage does not use. Poster goes the other way, through LireEdits and the check of the scales,
 * and runs before the window moves to another vintage, adds one or closes. The WLTP grid stays
 * outside that cycle: a cell edited there is sent straight to EcrireTarifWltp. FRemplissage marks
 * the moments when the code, not the user, fills the grid.
 */
#include "yearend/vehicletaxes/qt/F_AsTarifTvts.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QVBoxLayout>

#include <memory>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/ExecuterActionFenetre.h"

namespace kel {

namespace {

QString Q(const std::string& S) { return QString::fromStdString(S); }
// Two decimals only, so an amount stored with more loses them on screen. That is why LireEdits
// compares texts, not amounts, to find what was changed.
QString Montant(Currency M) { return Q(FloatToStrFixe(M.EnDouble(), 2)); }

// Ascending order is relied upon: showEvent and Afficher take back() as the latest vintage.
std::vector<int32_t> Millesimes() {
  std::vector<int32_t> r;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_REVISION", "SELECT TARIF_MIL FROM PARAM_TARIF_TVTS ORDER BY TARIF_MIL");
  for (; !q->Eof(); q->Next()) r.push_back(q->FieldByName("TARIF_MIL").AsInteger());
  return r;
}

}  // namespace

TFormAsTarifTvts::TFormAsTarifTvts(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormAsTarifTvts");
  setWindowTitle(QString::fromUtf8("Saisie des tarifs TVS (Paramétrage commun)"));
  // Held in a member that can be replaced; callers treat an unset function like a cancelled
  // dialog. The lower bound of 1 keeps 0 free, which Poster, Supprimer and Afficher use for "no
  // vintage".
  DemanderMillesime = [this]() -> std::optional<int32_t> {
    bool ok = false;
    const int v = QInputDialog::getInt(this, QString::fromUtf8("Ajouter"), QString::fromUtf8("Millésime"), 2024, 1, 9999, 1, &ok);
    if (!ok) return std::nullopt;
    return v;
  };
  auto* principal = new QVBoxLayout(this);
  auto* tete = new QHBoxLayout;
  tete->addWidget(new QLabel(QString::fromUtf8("Millésime"), this));
  DBEditTARIF_MIL = new QLabel(this);
  DBEditTARIF_MIL->setObjectName("DBEditTARIF_MIL");
  tete->addWidget(DBEditTARIF_MIL);
  LabelPeriodeDebut = new QLabel(this);
  LabelPeriodeDebut->setObjectName("LabelPeriodeDebut");
  StaticTextDEB = new QLabel(this);
  StaticTextDEB->setObjectName("StaticTextDEB");
  LabelPeriodeFin = new QLabel(this);
  LabelPeriodeFin->setObjectName("LabelPeriodeFin");
  StaticTextFIN = new QLabel(this);
  StaticTextFIN->setObjectName("StaticTextFIN");
  for (QLabel* l : {LabelPeriodeDebut, StaticTextDEB, LabelPeriodeFin, StaticTextFIN}) tete->addWidget(l);
  tete->addStretch();
  principal->addLayout(tete);

  PageControlBareme = new QTabWidget(this);
  PageControlBareme->setObjectName("PageControlBareme");
  const auto page = [this](const char* Titre) {
    auto* w = new QWidget(PageControlBareme);
    auto* f = new QFormLayout(w);
    PageControlBareme->addTab(w, QString::fromUtf8(Titre));
    return f;
  };
  // The column name is the key everywhere: in Edits, in Libelles, in FTarif.Montants and in the
  // set of changed columns. The caption is left empty here because most captions depend on the
  // vintage and are set by AdapterAffichageMillesime.
  const auto edit = [this](QFormLayout* F, const std::string& Colonne) {
    auto* l = new QLabel(this);
    l->setObjectName(Q("Label" + Colonne));
    auto* e = new QLineEdit(this);
    e->setObjectName(Q("DBEdit" + Colonne));
    e->setAlignment(Qt::AlignRight);
    F->addRow(l, e);
    Edits[Colonne] = e;
    Libelles[Colonne] = l;
  };
  QFormLayout* co2 = page("Tarif CO²");
  // The column headers of the CO2 rates, worded after the vintage's scale.
  const auto entetes = [this](QFormLayout* F, const char* Nom) {
    auto* taux = new QLabel(this);
    taux->setObjectName(Q(std::string("LabelEnteteTaux") + Nom));
    auto* tarif = new QLabel(this);
    tarif->setObjectName(Q(std::string("LabelEnteteTarif") + Nom));
    F->addRow(taux, tarif);
    EntetesCO2.push_back({taux, tarif});
  };
  entetes(co2, "CO2");
  // The first band is a fixed 0,00 in a plain label: it has no column, so it is neither read back
  // nor posted.
  Label0Bareme1 = new QLabel(this);
  Label0Bareme1->setObjectName("Label0Bareme1");
  co2->addRow(Label0Bareme1, new QLabel("0,00", this));
  for (int n = 1; n <= 8; ++n) edit(co2, Format("TARIF_BAR1_%d", n));
  auto* pageWltp = new QWidget(PageControlBareme);
  auto* lWltp = new QVBoxLayout(pageWltp);
  // The band rates of the scale under their WLTP captions: the same columns as the CO2 tab, each edit kept equal
  // to its twin there.
  PanelBaremeWltp = new QWidget(pageWltp);
  PanelBaremeWltp->setObjectName("PanelBaremeWltp");
  auto* fWltp = new QFormLayout(PanelBaremeWltp);
  entetes(fWltp, "Wltp");
  Label0Wltp = new QLabel(PanelBaremeWltp);
  Label0Wltp->setObjectName("Label0Wltp");
  Edit0Wltp = new QLabel("0,00", PanelBaremeWltp);
  fWltp->addRow(Label0Wltp, Edit0Wltp);
  for (int n = 1; n <= 8; ++n) {
    const std::string c = Format("TARIF_BAR1_%d", n);
    auto* l = new QLabel(PanelBaremeWltp);
    l->setObjectName(Q("LabelWltp" + c));
    auto* e = new QLineEdit(PanelBaremeWltp);
    e->setObjectName(Q("DBEditWltp" + c));
    e->setAlignment(Qt::AlignRight);
    fWltp->addRow(l, e);
    LibellesWltp[c] = l;
    EditsWltp[c] = e;
  }
  lWltp->addWidget(PanelBaremeWltp);
  // Four pairs of columns (rate, tariff) of 63 rows, filled one pair after the other.
  AdvColumnGridWLTP = new QTableWidget(0, 2 * PairesGrilleWltp, pageWltp);
  AdvColumnGridWLTP->setObjectName("AdvColumnGridWLTP");
  QStringList entetesWltp;
  for (int p = 0; p < PairesGrilleWltp; ++p)
    entetesWltp << QString::fromUtf8("Emissions\nde CO²\n(en g/km)") << QString::fromUtf8("Tarif par\nvéhicule\n(en €)");
  AdvColumnGridWLTP->setHorizontalHeaderLabels(entetesWltp);
  lWltp->addWidget(AdvColumnGridWLTP);
  PageControlBareme->addTab(pageWltp, QString::fromUtf8("Tarif CO² WLTP"));
  QFormLayout* air = page("Tarif air");
  for (int n = 1; n <= 5; ++n) {
    edit(air, Format("TARIF_BAR4_%dE", n));
    edit(air, Format("TARIF_BAR4_%dD", n));
  }
  QFormLayout* km = page("Coefficient pondérateur");
  for (int n = 1; n <= 5; ++n) edit(km, Format("TARIF_BAR2_%d", n));
  QFormLayout* cv = page("Tarif puissance fiscal");
  for (int n = 1; n <= 5; ++n) edit(cv, Format("TARIF_BAR3_%d", n));
  QFormLayout* essieu = page("Tarif taxe à l'essieu");
  for (int n = 1; n <= 13; ++n) {
    edit(essieu, Format("TARIF_BAR5_%dS", n));
    edit(essieu, Format("TARIF_BAR5_%d", n));
    // The axle captions do not vary with the vintage, so they are set once here and
    // AdapterAffichageMillesime leaves them alone.
    Libelles[Format("TARIF_BAR5_%dS", n)]->setText(Q(Format("Bande %d avec suspension pneumatique", n)));
    Libelles[Format("TARIF_BAR5_%d", n)]->setText(Q(Format("Bande %d autres suspensions", n)));
  }
  principal->addWidget(PageControlBareme);
  // LireEdits reads the Edits map and not EditsWltp, so a rate typed in the WLTP tab is posted
  // only because it is copied to its twin. The inequality test ends the exchange: the twin's own
  // signal comes back, finds equal texts and stops.
  for (const auto& [c, e] : EditsWltp) {
    QLineEdit* jumeau = Edits.at(c);
    QLineEdit* wltp = e;
    connect(wltp, &QLineEdit::textChanged, this, [jumeau](const QString& T) {
      if (jumeau->text() != T) jumeau->setText(T);
    });
    connect(jumeau, &QLineEdit::textChanged, this, [wltp](const QString& T) {
      if (wltp->text() != T) wltp->setText(T);
    });
  }
  // cellChanged also fires for changes made by the code, hence the FRemplissage test. Rates sit in
  // even columns and tariffs in odd ones, so a tariff in column 3 belongs to the rate in column 2.
  connect(AdvColumnGridWLTP, &QTableWidget::cellChanged, this, [this](int Ligne, int Colonne) {
    if (FRemplissage || Colonne % 2 != 1) return;
    QTableWidgetItem* taux = AdvColumnGridWLTP->item(Ligne, Colonne - 1);
    QTableWidgetItem* tarif = AdvColumnGridWLTP->item(Ligne, Colonne);
    if (tarif == nullptr) return;
    // Without a rate there is nothing to attach the tariff to, so the text typed is wiped. The
    // flag around setText keeps that change from re-entering this handler.
    if (taux == nullptr || taux->text().isEmpty()) {
      FRemplissage = true;
      tarif->setText(QString());
      FRemplissage = false;
      return;
    }
    const std::string texte = tarif->text().toStdString();
    // On failure the grid is reloaded from the stored tariffs. The reload deletes the table items,
    // so taux and tarif are dangling afterwards and the handler must return at once.
    if (!ExecuterActionAvertie([&] { EcrireTarifWltp(FTarif.Millesime, taux->text().toInt(), texte); })) {
      RemplirGrilleWltp();
      return;
    }
    if (Trim(texte).empty()) {
      FRemplissage = true;
      tarif->setText("0");
      FRemplissage = false;
    }
  });

  ChoixEnreg = new QComboBox(this);
  ChoixEnreg->setObjectName("ChoixEnreg");
  BitBtnChercher = new QPushButton("&Chercher...", this);
  BitBtnChercher->setObjectName("BitBtnChercher");
  BitBtnAjouter = new QPushButton("&Ajouter...", this);
  BitBtnAjouter->setObjectName("BitBtnAjouter");
  BitBtnSupprimer = new QPushButton("&Supprimer...", this);
  BitBtnSupprimer->setObjectName("BitBtnSupprimer");
  BitBtnAnnuler = new QPushButton("A&nnuler", this);
  BitBtnAnnuler->setObjectName("BitBtnAnnuler");
  BitBtnFermer = new QPushButton("&Fermer", this);
  BitBtnFermer->setObjectName("BitBtnFermer");
  // In a Qt dialog, push buttons are auto-default; left so, Enter in an amount could trigger one
  // of these.
  for (QPushButton* b : {BitBtnChercher, BitBtnAjouter, BitBtnSupprimer, BitBtnAnnuler, BitBtnFermer}) b->setAutoDefault(false);
  // activated comes from a choice by the user, not from the setCurrentIndex calls in Remplir, so
  // refilling the list does not load a vintage again. When Poster refuses, the list goes back to
  // the vintage still shown.
  connect(ChoixEnreg, &QComboBox::activated, this, [this](int Index) {
    const int32_t m = ChoixEnreg->itemData(Index).toInt();
    if (m == FTarif.Millesime) return;
    if (Poster()) Afficher(m);
    else ChoixEnreg->setCurrentIndex(ChoixEnreg->findData(FTarif.Millesime));
  });
  connect(BitBtnChercher, &QPushButton::clicked, this, [this] {
    if (Poster()) ChoixEnreg->showPopup();
  });
  connect(BitBtnAjouter, &QPushButton::clicked, this, [this] { ExecuterActionAvertie([this] { Ajouter(); }); });
  connect(BitBtnSupprimer, &QPushButton::clicked, this, [this] { ExecuterActionAvertie([this] { Supprimer(); }); });
  // Reloads the vintage without Poster, so amounts typed since the last post are dropped.
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { ExecuterActionAvertie([this] { Afficher(FTarif.Millesime); }); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  auto* bas = new QHBoxLayout;
  bas->addWidget(ChoixEnreg);
  for (QPushButton* b : {BitBtnChercher, BitBtnAjouter, BitBtnSupprimer, BitBtnAnnuler}) bas->addWidget(b);
  bas->addStretch();
  bas->addWidget(BitBtnFermer);
  principal->addLayout(bas);
  resize(640, 500);
  ApresCreation();
}

int TFormAsTarifTvts::ShowModal() { return ExecuterModal(*this); }

void TFormAsTarifTvts::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  ExecuterActionAvertie([this] {
    CorrigerDebutPeriodes();
    std::vector<int32_t> m = Millesimes();
    if (m.empty()) {
      // An empty table asks for a first vintage; cancelling closes the window.
      const std::optional<int32_t> premier = DemanderMillesime ? DemanderMillesime() : std::nullopt;
      if (!premier) {
        FTarif = TTarifTVTS();
        // The close is queued so that it happens after the show event has finished. It calls the
        // base done directly, as there is no vintage to post.
        QMetaObject::invokeMethod(this, [this] { TFicheBDD::done(mrCancel); }, Qt::QueuedConnection);
        return;
      }
      KELBdd::ExecuterSQL("DB_C_REVISION", Format("INSERT INTO PARAM_TARIF_TVTS (TARIF_MIL) VALUES (%d)", *premier));
      AjoutNewTarif(*premier, true);
      // Read again after the insert: m was empty until now, and back() on an empty vector is
      // undefined.
      m = Millesimes();
    }
    Afficher(m.back());
  });
}

// Expects FTarif to be set already. A vintage absent from the list gives index -1, which leaves
// the list without a selection.
void TFormAsTarifTvts::Remplir() {
  FRemplissage = true;
  ChoixEnreg->clear();
  for (int32_t m : Millesimes()) ChoixEnreg->addItem(QString::number(m), m);
  ChoixEnreg->setCurrentIndex(ChoixEnreg->findData(FTarif.Millesime));
  DBEditTARIF_MIL->setText(QString::number(FTarif.Millesime));
  StaticTextDEB->setText(QString::number(FTarif.PeriodeDebut));
  StaticTextFIN->setText(QString::number(FTarif.PeriodeFin));
  FTextesAffiches.clear();
  for (auto& [c, e] : Edits) {
    // A column missing from Montants is shown as a default amount. Setting the edit also updates
    // its WLTP twin through the connected signal.
    e->setText(Montant(FTarif.Montants.count(c) ? FTarif.Montants.at(c) : Currency()));
    // Reference text for LireEdits: an edit counts as changed once it differs from this.
    FTextesAffiches[c] = e->text();
  }
  FRemplissage = false;
}

// An unknown vintage falls back to the latest one, and an empty table to a blank tariff. Supprimer
// relies on this by passing 0: with 2022 and 2024 left, 2024 is shown.
void TFormAsTarifTvts::Afficher(int32_t M) {
  TTarifTVTS t;
  if (!LireTarifTVTS(M, t)) {
    const std::vector<int32_t> m = Millesimes();
    if (m.empty() || !LireTarifTVTS(m.back(), t)) t = TTarifTVTS();
  }
  FTarif = t;
  Remplir();
  AdapterAffichageMillesime();
}

// Changes captions, visibility and the grid, never the amounts in the edits. Hidden edits stay in
// Edits and are still compared by LireEdits; being unchanged, they are not written.
void TFormAsTarifTvts::AdapterAffichageMillesime() {
  const int32_t v = FTarif.Millesime;
  const auto [debut, fin] = LibellesPeriodeMillesime(v);
  LabelPeriodeDebut->setText(Q(debut));
  LabelPeriodeFin->setText(Q(fin));
  const TLibellesCO2TVTS co2 = LibellesBaremeCO2(v);
  for (int n = 1; n <= 8; ++n) {
    const std::string c = Format("TARIF_BAR1_%d", n);
    Libelles[c]->setText(Q(co2.Bandes[n - 1]));
    // An empty caption means the vintage has no such band, so label and edit disappear together.
    Libelles[c]->setVisible(!co2.Bandes[n - 1].empty());
    Edits[c]->setVisible(!co2.Bandes[n - 1].empty());
  }
  Label0Bareme1->setText(Q(co2.PremiereBande));
  Label0Bareme1->setVisible(!co2.PremiereBande.empty());
  const bool bareme2020 = RecupererAnneeCalcul(v) == tbc2020;
  for (auto& [taux, tarif] : EntetesCO2) {
    taux->setText(bareme2020 ? QString::fromUtf8("Taux d'émission de carbonne\n(en gramme par kilomètre)")
                             : QString::fromUtf8("Fraction des émissions de CO2\n(g/km)"));
    tarif->setText(bareme2020 ? QString::fromUtf8("Tarif applicable en gramme de \ndioxyde de carbonne (en euros)")
                              : QString::fromUtf8("Tarif marginal\n(€)"));
  }
  const TLibellesCO2TVTS wltp = LibellesBaremeWltp(v);
  Label0Wltp->setText(Q(wltp.PremiereBande));
  // True for 2024, 2025 and 2026.
  const bool premiereWltp = v > 2023 && v < 2027;
  Label0Wltp->setVisible(premiereWltp);
  Edit0Wltp->setVisible(premiereWltp);
  for (int n = 1; n <= 8; ++n) {
    const std::string c = Format("TARIF_BAR1_%d", n);
    LibellesWltp[c]->setText(Q(wltp.Bandes[n - 1]));
    LibellesWltp[c]->setVisible(!wltp.Bandes[n - 1].empty());
    EditsWltp[c]->setVisible(!wltp.Bandes[n - 1].empty());
  }
  // The band rates for 2020 and from 2024; the per-vehicle WLTP tariffs of 2021 to 2023 in the grid.
  PanelBaremeWltp->setVisible(v == 2020 || v > 2023);
  AdvColumnGridWLTP->setVisible(v != 2020);
  const std::array<std::string, 5> km = LibellesBaremeKilometres(), cv = LibellesBaremePuissance(v), air = LibellesBaremeAir(v);
  for (int n = 1; n <= 5; ++n) {
    Libelles[Format("TARIF_BAR2_%d", n)]->setText(Q(km[n - 1]));
    Libelles[Format("TARIF_BAR3_%d", n)]->setText(Q(cv[n - 1]));
    Libelles[Format("TARIF_BAR4_%dE", n)]->setText(Q(air[n - 1] + " (essence)"));
    Libelles[Format("TARIF_BAR4_%dD", n)]->setText(Q(air[n - 1] + " (diesel)"));
  }
  // From 2024 the air tariff is by class: "E", "1" and the most polluting vehicles.
  const bool classes = v > 2023;
  for (int n = 1; n <= 5; ++n)
    for (const char* e : {"E", "D"}) {
      const std::string c = Format("TARIF_BAR4_%d%s", n, e);
      // With classes, three of the ten edits remain: TARIF_BAR4_1E, 2E and 3E.
      const bool visible = !classes || (n <= 3 && std::string(e) == "E");
      Libelles[c]->setVisible(visible);
      Edits[c]->setVisible(visible);
    }
  // Must come after the loop that sets the "(essence)" and "(diesel)" captions, which would
  // otherwise overwrite these.
  if (classes) {
    Libelles["TARIF_BAR4_1E"]->setText("E");
    Libelles["TARIF_BAR4_2E"]->setText("1");
    Libelles["TARIF_BAR4_3E"]->setText(QString::fromUtf8("Véhicule les plus polluants"));
  }
  AdvColumnGridWLTP->setEnabled(v > 2020);
  RemplirGrilleWltp();
}

void TFormAsTarifTvts::RemplirGrilleWltp() {
  FRemplissage = true;
  // Going through zero rows discards the cells of the previous vintage; the single row left is
  // what vintages outside 2021 to 2023 show.
  AdvColumnGridWLTP->setRowCount(0);
  AdvColumnGridWLTP->setRowCount(1);
  if (FTarif.Millesime >= 2021 && FTarif.Millesime <= 2023) {
    AdvColumnGridWLTP->setRowCount(LignesGrilleWltp);
    int n = 0;
    for (const auto& [taux, tarif] : TarifsWltp(FTarif.Millesime)) {
      if (n >= LignesGrilleWltp * PairesGrilleWltp) break;
      // Fills downwards, then moves to the next pair. With 63 rows, entry 70 (counted from 0)
      // lands in row 7, its rate in column 2 and its tariff in column 3.
      const int r = n % LignesGrilleWltp, c = 2 * (n / LignesGrilleWltp);
      ++n;
      auto* t = new QTableWidgetItem(QString::number(taux));
      // The rate is the key handed to EcrireTarifWltp, so it is read-only.
      t->setFlags(t->flags() & ~Qt::ItemIsEditable);
      AdvColumnGridWLTP->setItem(r, c, t);
      // Just the whole part of the tariff is displayed.
      AdvColumnGridWLTP->setItem(r, c + 1, new QTableWidgetItem(QString::number(static_cast<long long>(tarif.PartieEntiere()))));
    }
  }
  FRemplissage = false;
}

// Fills T and Changees for the edits whose text differs from the one shown. It stops at the first
// invalid amount with T partly modified, so the caller must pass a copy.
bool TFormAsTarifTvts::LireEdits(TTarifTVTS& T, std::set<std::string>& Changees) {
  for (const auto& [c, e] : Edits) {
    // Left as shown: the amount stored, to its last decimal, is not written again.
    const auto affiche = FTextesAffiches.find(c);
    if (affiche != FTextesAffiches.end() && affiche->second == e->text()) continue;
    Changees.insert(c);
    std::string texte = Trim(e->text().toStdString());
    // Accepts spaces and either decimal sign: "1 234.5" becomes "1234,5" before conversion. A
    // blank edit is not an error and gives a default amount.
    texte = StringReplace(StringReplace(texte, " ", "", rfReplaceAll), ".", ",", rfReplaceAll);
    Currency m;
    if (!texte.empty() && !TryStrToCurr(texte, m)) {
      KelMessageDlg::Afficher(Format("\"%s\" n'est pas un montant valide !", e->text().toStdString()), mtWarning, mbOKSeul);
      e->setFocus();
      return false;
    }
    T.Montants[c] = m;
  }
  return true;
}

// Returns true when the window may leave the current vintage, whether or not something was
// written. Work is done on a copy, so a refusal or a failed write leaves FTarif as it was and the
// typed texts in place.
bool TFormAsTarifTvts::Poster() {
  if (FTarif.Millesime == 0) return true;
  TTarifTVTS t = FTarif;
  std::set<std::string> changees;
  if (!LireEdits(t, changees)) return false;
  // Checked even when nothing was changed: a vintage whose stored scales are refused holds the
  // user until they are corrected or the vintage is deleted.
  const std::string message = VerifierBaremes(t);
  if (!message.empty()) {
    KelMessageDlg::Afficher(message, mtWarning, mbOKSeul);
    return false;
  }
  if (changees.empty()) return true;
  if (!ExecuterActionAvertie([&] { EnregistrerTarifTVTS(t, &changees); })) return false;
  FTarif = t;
  // The posted texts become the new reference; otherwise the next post would write the same
  // columns again.
  for (const std::string& c : changees) FTextesAffiches[c] = Edits.at(c)->text();
  return true;
}

// The current vintage is posted first, since Afficher will overwrite the edits. The duplicate test
// precedes the insert, and the row is inserted before AjoutNewTarif is called for it.
void TFormAsTarifTvts::Ajouter() {
  if (!Poster()) return;
  const std::optional<int32_t> m = DemanderMillesime ? DemanderMillesime() : std::nullopt;
  if (!m) return;
  TTarifTVTS existant;
  if (LireTarifTVTS(*m, existant)) throw EGestion(Format("Le millésime %d existe déjà !", *m));
  KELBdd::ExecuterSQL("DB_C_REVISION", Format("INSERT INTO PARAM_TARIF_TVTS (TARIF_MIL) VALUES (%d)", *m));
  AjoutNewTarif(*m, true);
  Afficher(*m);
}

void TFormAsTarifTvts::Supprimer() {
  if (FTarif.Millesime == 0) return;
  if (KelMessageDlg::Afficher("Attention !\r\nVous allez supprimer le tarif en cours, êtes vous sûr ?", mtWarning, mbYesNo) != mrYes)
    return;
  SupprimerTarifTVTS(FTarif.Millesime);
  // Forgets the deleted vintage before anything else is shown, so that Poster cannot try to write
  // it again.
  FTarif = TTarifTVTS();
  if (Millesimes().empty()) {
    // With no vintage left the window closes through the base class, skipping Poster, and returns
    // mrOk where "&Fermer" gives mrCancel.
    TFicheBDD::done(mrOk);
    return;
  }
  Afficher(0);
}

void TFormAsTarifTvts::done(int Resultat) {
  // Closing only with the scales filled; the row is written first.
  if (!Poster()) return;
  TFicheBDD::done(Resultat);
}

}  // namespace kel
