/*
 * Sets computed vehicle taxes against amounts typed by hand, with one layout built twice (index 0
 * passenger vehicles, 1 axle tax). Showing the window loads the stored row, copies it as a
 * reference, computes the amounts and fills the edits; after that, ActualiserTotaux reads the
 * edits back into the working row and rewrites the totals. Closing runs that step once more and
 * stores the working row, unless the cancel flag was raised beforehand. The account roots must be
 * set before each showing, since a completed close clears them. The detail dialog groups one
 * period's rows of TMP_TVTS by category and takes its grand total from the same function as the
 * main window.
 */
#include "yearend/vehicletaxes/qt/F_AsCalculeTvts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "ui/KELUtilsTheme.h"
#include "ui/qt/KELFormes.h"
#include "yearend/framework/AnaCptCharge.h"
#include "yearend/framework/qt/F_ORI_AnaCptCharge.h"
#include "yearend/vehicletaxes/OutilsTVTS.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "yearend/framework/qt/MontantsSaisisORI.h"

namespace kel {

namespace {

// A zero date means an absent period bound and gives an empty text instead of a formatted date.
QString DateTexte(TDateTime D) { return D == 0 ? QString() : QString::fromStdString(DateToStr(D)); }

}  // namespace

TFormAsCalculeTvts::TFormAsCalculeTvts(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormAsCalculeTvts");
  auto* principal = new QVBoxLayout(this);
  const char* const titres[2] = {"Taxe véhicule de tourisme", "Taxe à l'essieu"};
  const char* const suffixes[2] = {"", "_ES"};
  // Both group boxes share one grid plan: rows 0 to 2 for the periods, 3 for the total, 4 for the
  // amount already paid, 5 for the remainder. Column 4 holds computed figures, column 5 the detail
  // buttons and column 6 the manual figures.
  for (int t = 0; t < 2; ++t) {
    TTaxe& x = Taxes[t];
    auto* g = new QGroupBox(QString::fromUtf8(titres[t]), this);
    g->setObjectName(t == 0 ? "GroupBoxTourisme" : "GroupBoxEssieu");
    auto* grille = new QGridLayout(g);
    for (int k = 0; k < 3; ++k) {
      auto* du = new QLabel(QString::fromUtf8("Période du"), g);
      x.Debut[k] = new QLabel(g);
      // The suffix keeps the names of the two taxes apart: period 1 gives DBTextTVTS_CAL_DEB1 for
      // passenger vehicles and DBTextTVTS_CAL_DEB1_ES for the axle tax.
      x.Debut[k]->setObjectName(Format("DBTextTVTS_CAL_DEB%d%s", k + 1, suffixes[t]).c_str());
      auto* au = new QLabel("au", g);
      x.Fin[k] = new QLabel(g);
      x.Fin[k]->setObjectName(Format("DBTextTVTS_CAL_FIN%d%s", k + 1, suffixes[t]).c_str());
      x.Montant[k] = new QLabel(g);
      x.Montant[k]->setObjectName(Format(t == 0 ? "LabelMonnaiePer%d" : "LabelMonnaieEssieuPer%d", k + 1).c_str());
      x.Montant[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      x.Detail[k] = new QPushButton("...", g);
      x.Detail[k]->setObjectName(Format(t == 0 ? "BitBtnDetPer%d" : "BitBtnDetPerEssieu%d", k + 1).c_str());
      // Push buttons in a Qt dialog are auto-default unless told otherwise, and Enter could then
      // open a detail instead of reaching BitBtnValider.
      x.Detail[k]->setAutoDefault(false);
      x.Manuel[k] = new QLineEdit(g);
      x.Manuel[k]->setObjectName(Format(t == 0 ? "DBEditMonnaieTVTS_CAL_MOD%d" : "DBEditMonnaieTVTS_CAL_ES_MOD%d", k + 1).c_str());
      x.Manuel[k]->setAlignment(Qt::AlignRight);
      QWidget* ligne[] = {du, x.Debut[k], au, x.Fin[k], x.Montant[k], x.Detail[k], x.Manuel[k]};
      for (int c = 0; c < 7; ++c) {
        grille->addWidget(ligne[c], k, c);
        // Filled by both passes of the outer loop, so a period's list ends up with 14 widgets, 7
        // for each tax, and hiding it removes the period from both boxes together.
        LignesPeriode[k].push_back(ligne[c]);
      }
      // t and k are captured by value because the loops are over when the click comes. The dates
      // are read from FCalcule at that moment, so the detail follows the row loaded by the latest
      // showing.
      connect(x.Detail[k], &QPushButton::clicked, this, [this, t, k] {
        ExecuterActionAvertie([&] {
          TFormAsCalculeTvtsDetail d(this);
          d.AfficherFeuille(FCalcule.Deb[k], FCalcule.Fin[k], t == 1);
        });
      });
      // editingFinished comes on Enter or when the focus leaves the edit, so the totals do not
      // move while an amount is half typed.
      connect(x.Manuel[k], &QLineEdit::editingFinished, this, [this] { ExecuterActionAvertie([this] { ActualiserTotaux(); }); });
    }
    // The caption spans columns 0 to 3, which puts the figure that follows it under the computed
    // amounts of the periods.
    const auto etiquette = [&](const char* Texte, int Ligne) { grille->addWidget(new QLabel(QString::fromUtf8(Texte), g), Ligne, 0, 1, 4); };
    const auto montant = [&](const char* Nom, int Ligne, int Colonne) {
      auto* l = new QLabel(g);
      l->setObjectName(Nom);
      l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      grille->addWidget(l, Ligne, Colonne);
      return l;
    };
    etiquette("Total", 3);
    x.Total = montant(t == 0 ? "LabelMonnaieTotal" : "LabelMonnaieTotalEssieu", 3, 4);
    x.TotalMod = montant(t == 0 ? "LabelMonnaieTotalMod" : "LabelMonnaieTotalModEssieu", 3, 6);
    etiquette("Déjà payé", 4);
    x.Deja = montant(t == 0 ? "LabelMonnaieDeja" : "LabelMonnaieDejaEssieu", 4, 4);
    x.DetailDeja = new QPushButton("...", g);
    x.DetailDeja->setObjectName(t == 0 ? "BitBtnDetDeja" : "BitBtnDetDejaEssieu");
    x.DetailDeja->setAutoDefault(false);
    grille->addWidget(x.DetailDeja, 4, 5);
    x.ManuelDeja = new QLineEdit(g);
    x.ManuelDeja->setObjectName(t == 0 ? "DBEditMonnaieTVTS_CAL_MODDEJA" : "DBEditMonnaieTVTS_CAL_ES_MODDEJA");
    x.ManuelDeja->setAlignment(Qt::AlignRight);
    grille->addWidget(x.ManuelDeja, 4, 6);
    connect(x.ManuelDeja, &QLineEdit::editingFinished, this, [this] { ExecuterActionAvertie([this] { ActualiserTotaux(); }); });
    connect(x.DetailDeja, &QPushButton::clicked, this, [this, t] { ExecuterActionAvertie([this, t] { DetailDeja(t); }); });
    etiquette("Reste à payer", 5);
    x.Reste = montant(t == 0 ? "LabelMonnaieReste" : "LabelMonnaieResteEssieu", 5, 4);
    x.ResteMod = montant(t == 0 ? "LabelMonnaieResteMod" : "LabelMonnaieResteModEs", 5, 6);
    principal->addWidget(g);
  }
  BitBtnAnnuler = new QPushButton("A&nnuler", this);
  BitBtnAnnuler->setObjectName("BitBtnAnnuler");
  BitBtnAnnuler->setAutoDefault(false);
  BitBtnValider = new QPushButton("&Valider", this);
  BitBtnValider->setObjectName("BitBtnValider");
  BitBtnValider->setDefault(true);
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] {
    // Must precede done, which reads the flag to decide whether the amounts are stored.
    FAnnule = true;
    done(mrCancel);
  });
  connect(BitBtnValider, &QPushButton::clicked, this, [this] { done(mrOk); });
  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  boutons->addWidget(BitBtnValider);
  boutons->addWidget(BitBtnAnnuler);
  principal->addLayout(boutons);
  resize(720, 480);
  ApresCreation();
}

int TFormAsCalculeTvts::ShowModal() { return ExecuterModal(*this); }

void TFormAsCalculeTvts::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  // The same window object can be shown again after a cancel; a flag left true would make the next
  // validation skip the write.
  FAnnule = false;
  ExecuterActionAvertie([this] {
    setWindowTitle(QString::fromStdString("Calcul des taxes véhicules à payer du " + DateToStr(DebutExercice()) + " au " +
                                          DateToStr(DateRevision())));
    FCalcule = LireCalculeTVTS();
    // ActualiserTotaux overwrites the manual amounts of FCalcule, so the loaded values are kept
    // here for LireManuel to compare the edits with.
    FCharge = FCalcule;
    for (int t = 0; t < 2; ++t) {
      TTaxe& x = Taxes[t];
      for (int k = 0; k < 3; ++k) {
        x.Debut[k]->setText(DateTexte(FCalcule.Deb[k]));
        x.Fin[k]->setText(DateTexte(FCalcule.Fin[k]));
        // Kept as a Currency beside its label, so the totals add the exact value and not the text
        // displayed.
        x.Calcule[k] = MontantTaxePeriode(t == 1, FCalcule.Deb[k], FCalcule.Fin[k]);
        x.Montant[k]->setText(TexteMontantORI(x.Calcule[k]));
        AfficherMontantORI(*x.Manuel[k], t == 0 ? FCalcule.Mod[k] : FCalcule.EsMod[k]);
      }
      // The booked amount depends on the account roots of this tax, which is why the setters have
      // to run before the window is shown.
      x.DejaCalcule = CalculerTotalTmpORI("ORI_RTVT", "TMP_N", "", t == 0 ? FComptesRacineTourisme : FComptesRacineMarchandises);
      AfficherMontantORI(*x.ManuelDeja, t == 0 ? FCalcule.ModDeja : FCalcule.EsModDeja);
    }
    // Period 1 stays visible in any case. The visibility is set both ways, so a period hidden by
    // an earlier showing comes back when the new row has it.
    for (int k = 1; k < 3; ++k)
      for (QWidget* w : LignesPeriode[k]) w->setVisible(FCalcule.Deb[k] != 0);
    // Comes last because it reads the edits and the computed amounts filled above.
    ActualiserTotaux();
  });
}

// Computes two results for each tax: one purely from computed amounts, one where a manual amount
// replaces its computed counterpart. With computed periods of 100, 200 and 0, a manual 150 on
// period 1 and 120 already booked, the totals are 300 and 350 and the remainders 180 and 230.
void TFormAsCalculeTvts::ActualiserTotaux() {
  for (int t = 0; t < 2; ++t) {
    TTaxe& x = Taxes[t];
    Currency total, totalMod;
    for (int k = 0; k < 3; ++k) {
      total += x.Calcule[k];
      // Compared with FCharge and not with FCalcule: typing the originally shown text again brings
      // back the stored amount with all its decimals, even after another value was entered in
      // between.
      const std::optional<Currency> m = LireManuel(*x.Manuel[k], t == 0 ? FCharge.Mod[k] : FCharge.EsMod[k]);
      (t == 0 ? FCalcule.Mod[k] : FCalcule.EsMod[k]) = m;
      // The test is on the presence of a manual amount, not on its value, so a manual zero
      // replaces the computed amount while an absent one leaves it in place.
      totalMod += m ? *m : x.Calcule[k];
    }
    const std::optional<Currency> deja = LireManuel(*x.ManuelDeja, t == 0 ? FCharge.ModDeja : FCharge.EsModDeja);
    (t == 0 ? FCalcule.ModDeja : FCalcule.EsModDeja) = deja;
    x.Total->setText(TexteMontantORI(total));
    x.Deja->setText(TexteMontantORI(x.DejaCalcule));
    x.Reste->setText(TexteMontantORI(total - x.DejaCalcule));
    x.TotalMod->setText(TexteMontantORI(totalMod));
    // The manual amount already paid acts on this remainder alone; the computed remainder keeps
    // using DejaCalcule.
    x.ResteMod->setText(TexteMontantORI(totalMod - (deja ? *deja : x.DejaCalcule)));
  }
}

// Returns the loaded amount when the text is unchanged and parses the edit otherwise. An empty
// edit with nothing loaded also counts as unchanged and returns no amount without being parsed.
std::optional<Currency> TFormAsCalculeTvts::LireManuel(const QLineEdit& E, const std::optional<Currency>& Charge) {
  // Left as shown, the amount stored keeps its decimals beyond the two the edit shows.
  if (E.text() == (Charge ? TexteMontantORI(*Charge) : QString())) return Charge;
  return LireMontantORI(E);
}

// Opens the charge-account analysis on this tax's roots, with the other tax's roots given as those
// to take out, since both taxes share the reference ORI_RTVT.
void TFormAsCalculeTvts::DetailDeja(int Taxe) {
  TFormORI_AnaCptCharge f(this);
  f.RefORI = "ORI_RTVT";
  f.ComptesRacine = Taxe == 0 ? FComptesRacineTourisme : FComptesRacineMarchandises;
  f.ComptesRacineARetirer = Taxe == 0 ? FComptesRacineMarchandises : FComptesRacineTourisme;
  f.ShowModal();
  // Recomputed whatever way the analysis was closed, with the same arguments as in showEvent, so
  // the figure follows what was changed there. The totals are refreshed after it because both
  // remainders may depend on it.
  Taxes[Taxe].DejaCalcule =
      CalculerTotalTmpORI("ORI_RTVT", "TMP_N", "", Taxe == 0 ? FComptesRacineTourisme : FComptesRacineMarchandises);
  ActualiserTotaux();
}

void TFormAsCalculeTvts::keyPressEvent(QKeyEvent* Event) {
  // Goes through the cancel button so that FAnnule is set. Qt's own handling of Escape in a dialog
  // rejects it directly, and done would then store the amounts typed.
  if (Event->key() == Qt::Key_Escape && Event->modifiers() == Qt::NoModifier) {
    Event->accept();
    BitBtnAnnuler->click();
    return;
  }
  TFicheBDD::keyPressEvent(Event);
}

// Any close that did not raise FAnnule stores the amounts, whatever the result code.
void TFormAsCalculeTvts::done(int Resultat) {
  if (!FAnnule) {
    bool ecrit = false;
    ExecuterActionAvertie([&] {
      // Reads the edits again so that FCalcule holds their current content even if the last one
      // has not signalled the end of its editing.
      ActualiserTotaux();
      EcrireMontantsManuelsTVTS(FCalcule);
      // Reached only when the reading and the write both went through; it is how the code after
      // the action learns of a failure.
      ecrit = true;
    });
    // A manual amount that is not an amount keeps the window open.
    if (!ecrit) return;
  }
  // Cleared only once the close is certain: when the window stays open after a failure, the roots
  // are still needed by DetailDeja.
  FComptesRacineMarchandises.clear();
  FComptesRacineTourisme.clear();
  TFicheBDD::done(Resultat);
}

// ---- Detail ----

TFormAsCalculeTvtsDetail::TFormAsCalculeTvtsDetail(QWidget* Parent) : QDialog(Parent) {
  setObjectName("FormAsCalculeTvtsDetail");
  DBGridDetail = new QTableWidget(0, 3, this);
  DBGridDetail->setObjectName("DBGridDetail");
  DBGridDetail->setHorizontalHeaderLabels({QString::fromUtf8("Cathégorie"), "Nbrs", "Tarifs"});
  DBGridDetail->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGridDetail->horizontalHeader()->setStretchLastSection(true);
  StaticTextT1 = new QLabel(this);
  StaticTextT1->setObjectName("StaticTextT1");
  // Builds one caption and figure line, stores the figure's label in the member passed by
  // reference and returns the layout to be added. Libelle hands back the caption when it has to
  // change later, as for the allowance.
  const auto ligne = [this](const char* Texte, const char* Nom, QLabel*& Valeur, QLabel** Libelle = nullptr) {
    auto* l = new QLabel(QString::fromUtf8(Texte), this);
    if (Libelle) *Libelle = l;
    Valeur = new QLabel(this);
    Valeur->setObjectName(Nom);
    Valeur->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* h = new QHBoxLayout;
    h->addWidget(l);
    h->addStretch();
    h->addWidget(Valeur);
    return h;
  };
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(StaticTextT1);
  principal->addWidget(DBGridDetail);
  principal->addLayout(ligne("TOTAL société", "LabelMonnaieTotSoc", LabelMonnaieTotSoc));
  principal->addLayout(ligne("TOTAL salarié", "LabelMonnaieTotSal", LabelMonnaieTotSal));
  principal->addLayout(ligne("", "LabelMonnaieAbat1", LabelMonnaieAbat1, &LabelAbat));
  LabelAbat->setObjectName("LabelAbat");
  principal->addLayout(ligne("TOTAL", "LabelMonnaieTotal", LabelMonnaieTotal));
  BitBtnFermer = new QPushButton("&Fermer", this);
  BitBtnFermer->setObjectName("BitBtnFermer");
  connect(BitBtnFermer, &QPushButton::clicked, this, &QDialog::reject);
  principal->addWidget(BitBtnFermer, 0, Qt::AlignRight);
  resize(480, 360);
}

// Can be called again on the same window: the grid is emptied first, and both branches at the end
// set the title, the figures and the visibility of the allowance line.
void TFormAsCalculeTvtsDetail::Remplir(TDateTime DateDeb, TDateTime DateFin, bool Essieux) {
  using namespace tvts;
  DBGridDetail->setRowCount(0);
  const std::string periode = DateToStr(DateDeb) + " au " + DateToStr(DateFin);
  StaticTextT1->setText(QString::number(DateFin == 0 ? 0 : AnneeDe(DateFin)));
  // Without an end date the query is skipped and the grid stays empty, with 0 shown as the year;
  // the totals below are still requested.
  if (DateFin != 0) {
    // The axle tax is grouped by kind of vehicle, the passenger tax by its European or national
    // flag. The exemption condition applies to the passenger rows only.
    const std::string groupe = Essieux ? "TMP_TVTS_GENRE" : "TMP_TVTS_COM";
    const std::string condition = Essieux ? "TMP_TVTS_MARCHANDISE = " + LitBool(true)
                                          : "TMP_TVTS_MARCHANDISE = " + LitBool(false) + " AND TMP_TVTS_EXONERE = " + LitBool(false);
    // A row counts when it lies wholly inside the period; one that starts earlier or ends later is
    // left out. Each category gives separate rows for employees and company. COUNT takes the rows
    // whose registration is not null, so a vehicle with two rows in the period adds 2.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        DataModuleBDDCommun().DatabaseTEMP(),
        Format("SELECT TMP_TVTS.%s, TMP_TVTS.TMP_TVTS_SAL, sum (TMP_TVTS_MONTANT_TOTAL) AS MONTANT_TOTAL, COUNT(TMP_TVTS_IMMAT) AS "
               "TOTAL_VEHICULE FROM TMP_TVTS WHERE TMP_TVTS_DEB >= %s AND TMP_TVTS_FIN <= %s AND %s GROUP BY TMP_TVTS.%s, "
               "TMP_TVTS.TMP_TVTS_SAL",
               groupe, LitDate(DateDeb), LitDate(DateFin), condition, groupe));
    for (; !q->Eof(); q->Next()) {
      // A null flag reads as company. SQL groups null apart from false, so one category can then
      // show two company rows.
      const bool sal = !q->FieldByName("TMP_TVTS_SAL").IsNull() && q->FieldByName("TMP_TVTS_SAL").AsBoolean();
      std::string categorie;
      if (Essieux) {
        const std::string genre = Trim(q->FieldByName("TMP_TVTS_GENRE").AsString());
        const char* nom = genre == "I" ? "Véhicule isolé" : genre == "II" ? "Ensemble articulé" : genre == "III" ? "Remorque" : nullptr;
        // A kind other than I, II or III leaves the category blank, but its row is still listed
        // with its count and amount.
        if (nom) categorie = std::string(nom) + (sal ? " - Salarié" : " - Société");
      } else {
        const bool com = !q->FieldByName("TMP_TVTS_COM").IsNull() && q->FieldByName("TMP_TVTS_COM").AsBoolean();
        categorie = std::string(com ? "Européenne" : "Nationale") + (sal ? " - Salarié" : " - Société");
      }
      const int nombre = q->FieldByName("TOTAL_VEHICULE").IsNull() ? 0 : q->FieldByName("TOTAL_VEHICULE").AsInteger();
      // SUM gives null when a group has no amount at all; it becomes zero here and shows as a
      // blank cell below.
      const Currency montant = q->FieldByName("MONTANT_TOTAL").IsNull() ? Currency()
                                                                         : Currency::DepuisDouble(q->FieldByName("MONTANT_TOTAL").AsFloat());
      const int r = DBGridDetail->rowCount();
      DBGridDetail->insertRow(r);
      DBGridDetail->setItem(r, 0, new QTableWidgetItem(QString::fromStdString(categorie)));
      auto* n = new QTableWidgetItem(nombre != 0 ? QString::number(nombre) : QString());
      n->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      n->setForeground(Qt::blue);
      DBGridDetail->setItem(r, 1, n);
      auto* m = new QTableWidgetItem(montant != Currency() ? TexteMontantORI(montant) : QString());
      m->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      m->setForeground(CouleurQt(montant < Currency() ? KELUtilsTheme::ObtenirCouleurMontantNegatif()
                                                      : KELUtilsTheme::ObtenirCouleurMontantPositif()));
      DBGridDetail->setItem(r, 2, m);
    }
  }
  if (Essieux) {
    setWindowTitle(QString::fromStdString("Détail taxe à l'essieu pour la période du " + periode));
    LabelAbat->setVisible(false);
    LabelMonnaieAbat1->setVisible(false);
    LabelMonnaieTotSoc->setText(TexteMontantORI(TotalTaxeEssieuSociete(DateDeb, DateFin)));
    LabelMonnaieTotSal->setText(TexteMontantORI(TotalTaxeEssieuSalarie(DateDeb, DateFin)));
    // Asked from the function that feeds the main window, with the same arguments, and not added
    // up from the two lines above.
    LabelMonnaieTotal->setText(TexteMontantORI(MontantTaxePeriode(true, DateDeb, DateFin)));
  } else {
    setWindowTitle(QString::fromStdString("Détail TVS pour la période du " + periode));
    LabelAbat->setVisible(true);
    LabelMonnaieAbat1->setVisible(true);
    LabelAbat->setText("Abat. salarié (- 15000)");
    const Currency sal = TotalTvsSalarie(DateDeb, DateFin);
    LabelMonnaieTotSoc->setText(TexteMontantORI(TotalTvsSociete(DateDeb, DateFin)));
    LabelMonnaieTotSal->setText(TexteMontantORI(sal));
    // The figure is derived from the employees' total read just above, whereas the caption beside
    // it is a fixed text.
    LabelMonnaieAbat1->setText(TexteMontantORI(ReliquatSalariesTVTS(sal)));
    LabelMonnaieTotal->setText(TexteMontantORI(MontantTaxePeriode(false, DateDeb, DateFin)));
  }
}

int TFormAsCalculeTvtsDetail::AfficherFeuille(TDateTime DateDeb, TDateTime DateFin, bool Essieux) {
  Remplir(DateDeb, DateFin, Essieux);
  return ExecuterModal(*this);
}

}  // namespace kel
