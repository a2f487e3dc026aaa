// The entry of one line of the invoices and credit notes assistant (see F_AsFactureEtAvoirSaisie.h).
#include "yearend/invoices/qt/F_AsFactureEtAvoirSaisie.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

#include "accounting/Analytique.h"
#include "accounting/ValeursRevision.h"
#include "accounting/qt/F_Compte.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELCodes.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/BoutonFiche.h"
#include "ui/qt/RangeeSaisie.h"
#include "vat/common/OutilsTVA.h"
#include "yearend/framework/UtilsORI.h"

namespace kel {

namespace {

// Runs the modal entry of one invoice or credit note line, with a small chooser for VAT rates. The
// caller sets ParamAssistant and the two flags, passes the line to SetEnreg, calls ShowModal and,
// on mrOk, takes the result from Enreg. showEvent then completes the fields from the database, so
// it needs all of that beforehand. While the user types, eventFilter and the rate field's signal
// send each change to the VAT calculation, which keeps VAT, TTC and the right to type the VAT in
// step. The analytic frame comes from a creation function held by the program, read once when the
// window is built.
QString QFac(const std::string& s) { return QString::fromStdString(s); }
// Trims, so that a code typed with blanks around it is looked up and stored without them. The free
// texts (entry label, third party) bypass it in Enreg and keep their blanks.
std::string SFac(const QString& s) { return Trim(s.toStdString()); }
// The empty form of the dd/mm/yyyy mask. It does not parse as a date, so DateTVAAffichee reads it
// back as 0.
constexpr const char* DateVide = "  /  /    ";

TEditMonnaie* Montant(QWidget* Parent, const char* Nom) {
  auto* e = new TEditMonnaie(Parent);
  e->setObjectName(Nom);
  e->setToolTip(QString::fromUtf8("Appuyez sur F12 pour activer le mode calculatrice"));
  return e;
}


// VAT and TTC both pass through this one rounding, so a total typed or computed follows the same
// rule.
Currency Arrondi(Currency M) { return KELFormater::ArrondiMonnetaire(M); }

// The variable is local to the function, hence built on the first call: the program can give its
// frame at any point of start-up without depending on the order in which files are initialised.
// The reference returned serves both for writing and for reading.
TCreationCadreAnalytiqueFacture& CreationCadreAna() {
  static TCreationCadreAnalytiqueFacture creation;
  return creation;
}

}  // namespace

// Replaces the creation function held until now. Windows already built keep the frame they have,
// since the constructor is where it is called; an empty function goes back to no frame.
void DefinirCadreAnalytiqueFacture(TCreationCadreAnalytiqueFacture Creation) { CreationCadreAna() = std::move(Creation); }
// Tells that a creation function is held, not that it yields a frame: the constructor still allows
// for a null result.
bool CadreAnalytiqueFactureInstalle() { return static_cast<bool>(CreationCadreAna()); }

// ---- The VAT rate chooser -----------------------------------------------------------------------------------------

TFormAsChoixTauxTVA::TFormAsChoixTauxTVA(const std::vector<TTauxTVAChoix>& Taux, QWidget* Parent)
    : TFicheBDD(Parent), FTaux(Taux) {
  setObjectName("FormAsChoixTauxTVA");
  setWindowTitle(QString::fromUtf8("Sélection"));
  Grille = new QTableWidget(static_cast<int>(Taux.size()), 3, this);
  Grille->setObjectName("Grille");
  Grille->setHorizontalHeaderLabels({"Code TVA", QString::fromUtf8("Libellé"), "Taux"});
  Grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grille->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grille->setSelectionMode(QAbstractItemView::SingleSelection);
  // Row r shows Taux[r], and the choice below reads FTaux with the same index. Sorting or
  // filtering the grid alone would return another rate than the one displayed.
  for (int r = 0; r < static_cast<int>(Taux.size()); ++r) {
    Grille->setItem(r, 0, new QTableWidgetItem(QFac(Taux[r].Code)));
    Grille->setItem(r, 1, new QTableWidgetItem(QFac(Taux[r].Libelle)));
    Grille->setItem(r, 2, new QTableWidgetItem(QFac(KELFormater::Nombre(Taux[r].Taux, ktcMonnetaire))));
  }
  // With a row current from the start, OK works at once. An empty list leaves the current row at
  // -1.
  if (!Taux.empty()) Grille->setCurrentCell(0, 0);
  BtnOK = BoutonFiche(this, "BtnOK", "&OK");
  BtnAnnuler = BoutonFiche(this, "BtnAnnuler", "A&nnuler");
  // Shared by OK and the double click. Without a current row the window stays open; otherwise
  // Choix is filled before done, since the caller reads it as soon as the modal run returns.
  const auto choisir = [this] {
    const int r = Grille->currentRow();
    if (r < 0 || r >= static_cast<int>(FTaux.size())) return;
    Choix = FTaux[static_cast<size_t>(r)];
    done(mrOk);
  };
  connect(BtnOK, &QPushButton::clicked, this, choisir);
  connect(Grille, &QTableWidget::cellDoubleClicked, this, choisir);
  connect(BtnAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });
  auto* b = new QHBoxLayout;
  b->addStretch();
  b->addWidget(BtnOK);
  b->addWidget(BtnAnnuler);
  auto* l = new QVBoxLayout(this);
  l->addWidget(Grille, 1);
  l->addLayout(b);
  resize(420, 300);
  ApresCreation();
}

// ---- The line -----------------------------------------------------------------------------------------------------

TFormAsFactureEtAvoirSaisie::TFormAsFactureEtAvoirSaisie(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormAsFactureEtAvoirSaisie");
  GroupBoxComptes = new QGroupBox("Saisie des comptes", this);
  // Creates an account field and its label together; the label comes back by reference because the
  // member pointer has no value before this call.
  const auto compte = [this](const char* Nom, QLabel*& Label) {
    auto* e = new QLineEdit(GroupBoxComptes);
    e->setObjectName(Nom);
    Label = new QLabel(GroupBoxComptes);
    return e;
  };
  EditCptTTC = compte("EditCptTTC", LabelCptTTC);
  // Not typed: this account changes through its button, which limits the choice to the root set
  // for the dossier. The VAT account works the same way.
  EditCptTTC->setReadOnly(true);
  BtnCptTTC = BoutonFiche(GroupBoxComptes, "BtnCptTTC", "...");
  EditCptHT = compte("EditCptHT", LabelCptHT);
  EditCptHT->setMaxLength(13);
  BtnCptHT = BoutonFiche(GroupBoxComptes, "BtnCptHT", "...");
  MenuCptHT = new QMenu(BtnCptHT);
  ActionComptesUtilises = MenuCptHT->addAction(QString::fromUtf8("Comptes déjà utilisés..."));
  ActionAutresComptes = MenuCptHT->addAction("Autres comptes...");
  // A button with a menu opens it on a click, so BtnCptHT has no clicked handler of its own; its
  // two actions do the work.
  BtnCptHT->setMenu(MenuCptHT);
  EditCptTVA = compte("EditCptTVA", LabelCptTVA);
  EditCptTVA->setReadOnly(true);
  BtnCptTVA = BoutonFiche(GroupBoxComptes, "BtnCptTVA", "...");
  EditLibelle = new QLineEdit(GroupBoxComptes);
  EditLibelle->setObjectName("EditLibelle");
  EditLibelle->setMaxLength(50);
  TitreTiers = new QLabel("Tiers", GroupBoxComptes);
  EditTiers = new QLineEdit(GroupBoxComptes);
  EditTiers->setObjectName("EditTiers");
  EditTiers->setMaxLength(50);
  BtnTiers = BoutonFiche(GroupBoxComptes, "BtnTiers", "...");
  auto* lc = new QFormLayout(GroupBoxComptes);
  lc->addRow(QString::fromUtf8("Compte de régularisation TTC"), RangeeSaisie(EditCptTTC, BtnCptTTC, LabelCptTTC));
  lc->addRow("Compte HT", RangeeSaisie(EditCptHT, BtnCptHT, LabelCptHT));
  lc->addRow("Compte TVA", RangeeSaisie(EditCptTVA, BtnCptTVA, LabelCptTVA));
  lc->addRow(QString::fromUtf8("Libellé écriture"), EditLibelle);
  lc->addRow(TitreTiers, RangeeSaisie(EditTiers, BtnTiers, nullptr));

  GroupBoxMontants = new QGroupBox("Saisie des montants", this);
  EditHT = Montant(GroupBoxMontants, "EditHT");
  EditTaux = Montant(GroupBoxMontants, "EditTaux");
  BtnTaux = BoutonFiche(GroupBoxMontants, "BtnTaux", "...");
  EditTVA = Montant(GroupBoxMontants, "EditTVA");
  // Takes the place of the calculator hint set by Montant. The rule it states is applied by
  // ActualiserSaisieTVA.
  EditTVA->setToolTip(QString::fromUtf8("Pour saisir un montant TVA indépendamment du taux, renseigner le taux à 0"));
  EditTTC = Montant(GroupBoxMontants, "EditTTC");
  // The TTC is derived from HT and VAT, so typing it would contradict them.
  EditTTC->setReadOnly(true);
  LabelCodeTVA = new QLabel(GroupBoxMontants);
  LabelCodeTVA->setObjectName("LabelCodeTVA");
  TitreDateTVA = new QLabel(QString::fromUtf8("Date validité TVA"), GroupBoxMontants);
  EditDateTVA = new QLineEdit(GroupBoxMontants);
  EditDateTVA->setObjectName("EditDateTVA");
  EditDateTVA->setInputMask("99/99/9999;_");
  // The date follows the VAT code or the rate chosen; AfficherDateTVA is what writes it.
  EditDateTVA->setReadOnly(true);
  auto* lm = new QFormLayout(GroupBoxMontants);
  lm->addRow("HT", EditHT);
  lm->addRow("Taux TVA", RangeeSaisie(EditTaux, BtnTaux, nullptr));
  lm->addRow("TVA", EditTVA);
  lm->addRow("TTC", EditTTC);
  lm->addRow("Code TVA", LabelCodeTVA);
  lm->addRow(TitreDateTVA, EditDateTVA);

  GroupBoxAna = new QGroupBox(QString::fromUtf8("Paramétrage analytique"), this);
  GroupBoxAna->setObjectName("GroupBoxAna");
  {
    // Two cases leave FCadreAna null: no creation function, or one that returns nothing. Every
    // later use therefore tests it, directly or through AvecAnalytique. As a member, the frame
    // object is destroyed before Qt deletes the window's child widgets.
    const TCreationCadreAnalytiqueFacture creation = CreationCadreAna();
    if (creation) FCadreAna = creation(GroupBoxAna);
    auto* la = new QVBoxLayout(GroupBoxAna);
    if (FCadreAna) la->addWidget(FCadreAna->Widget());
  }

  BtnOK = BoutonFiche(this, "BtnOK", "&OK");
  BtnAnnuler = BoutonFiche(this, "BtnAnnuler", "A&nnuler");
  // Both checks must pass before anything is marked; a refusal leaves the window open. Transferer
  // is set in FEnreg because Enreg starts from that copy, which is how the caller receives it.
  // Cancel leaves it as it was written.
  connect(BtnOK, &QPushButton::clicked, this, [this] {
    if (AvecAnalytique() && !FCadreAna->Verifier()) return;
    if (!ControlerSaisie()) return;
    FEnreg.Transferer = true;
    done(mrOk);
  });
  connect(BtnAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });
  // ChoisirTaux only fills the code, the date and the rate; the second call derives the amounts
  // from them. The order matters: on a choice, ChoisirTaux clears AjoutEnregistrement, so the
  // calculation does not replace the chosen date.
  connect(BtnTaux, &QPushButton::clicked, this, [this] {
    ChoisirTaux();
    ControleCodeTVA();
  });
  connect(BtnCptTTC, &QPushButton::clicked, this, [this] {
    // The root is read at each click, so a change in the account settings counts at once. The
    // choice runs from the root itself to the last account under it.
    const std::string racine = LireValeurDossierTexte("FAC_PARAM_COMPTE", ParamAssistant.CptTTC);
    ChoisirCompte(EditCptTTC, LabelCptTTC, {racine, CompteFinRacine(racine)});
  });
  connect(BtnCptTVA, &QPushButton::clicked, this, [this] {
    const std::string racine = LireValeurDossierTexte("FAC_PARAM_COMPTE", ParamAssistant.CptTVA);
    ChoisirCompte(EditCptTVA, LabelCptTVA, {racine, CompteFinRacine(racine)});
  });
  connect(ActionAutresComptes, &QAction::triggered, this, [this] {
    // A filter number of 0 or less means that no account range goes with this nature, and the
    // action does nothing.
    if (ParamAssistant.FiltreHT <= 0) return;
    const TFourchette& f = FourchetteFacture(ParamAssistant.FiltreHT);
    ChoisirCompte(EditCptHT, LabelCptHT, {f.Deb, f.Fin});
  });
  connect(ActionComptesUtilises, &QAction::triggered, this, [this] {
    // Collects the HT accounts already stored for this nature, once each. Each becomes a
    // "start;end" pair running to the end of its root, so the list offers the account and those
    // under it. showEvent disables this action when the nature has no stored account.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_REVISION", "SELECT DISTINCT FAC_CPT_HT FROM FAC_ECRITURE WHERE (EA_CODE_NATURE = " +
                             KELValSQLJet::Instance().Texte(ParamAssistant.Code) + ")");
    std::vector<std::string> filtre;
    for (; !q->Eof(); q->Next()) {
      const std::string c = Trim(q->FieldByName("FAC_CPT_HT").AsString());
      filtre.push_back(c + ";" + CompteFinRacine(c));
    }
    std::string cpt, lib;
    if (AfficherPlanComptable(SFac(EditCptHT->text()), filtre, cpt, lib)) {
      EditCptHT->setText(QFac(cpt));
      LabelCptHT->setText(QFac(lib));
    }
  });
  connect(BtnTiers, &QPushButton::clicked, this, [this] {
    // The field keeps the account's label, not its number: the third party of a line is a text.
    // Cancelling leaves what was typed.
    if (ParamAssistant.FiltreTiers <= 0) return;
    const TFourchette& f = FourchetteFacture(ParamAssistant.FiltreTiers);
    std::string cpt, lib;
    // Opened on the account that bears the third party typed.
    if (AfficherPlanComptable(CompteParLibelle(SFac(EditTiers->text())), f.Deb, f.Fin, cpt, lib)) EditTiers->setText(QFac(lib));
  });
  // Every rate typed computes the VAT again and opens the VAT to typing at 0.
  connect(EditTaux, &QLineEdit::textEdited, this, [this] { ControleCodeTVA(); });
  // textChanged also fires for setText, so the label follows SetEnreg and the choosers as well as
  // typing. The TTC and VAT accounts have no such link: showEvent and the chooser fill their
  // labels.
  connect(EditCptHT, &QLineEdit::textChanged, this,
          [this](const QString& T) { LabelCptHT->setText(T.isEmpty() ? QString() : QFac(LibelleCompte(SFac(T)))); });
  auto* b = new QHBoxLayout;
  b->addStretch();
  b->addWidget(BtnOK);
  b->addWidget(BtnAnnuler);
  auto* l = new QVBoxLayout(this);
  l->addWidget(GroupBoxComptes);
  l->addWidget(GroupBoxMontants);
  l->addWidget(GroupBoxAna);
  l->addLayout(b);
  // Only these six fields get the Enter and focus handling of eventFilter; a new amount that takes
  // part in the calculation has to be added here.
  for (QWidget* w : std::initializer_list<QWidget*>{EditHT, EditTaux, EditTVA, EditLibelle, EditCptHT, EditTiers})
    w->installEventFilter(this);
  ApresCreation();
}

int TFormAsFactureEtAvoirSaisie::ShowModal() { return ExecuterModal(*this); }

// 0 stands for "no date" and shows the empty mask.
void TFormAsFactureEtAvoirSaisie::AfficherDateTVA(TDateTime D) {
  EditDateTVA->setText(D > 0 ? QFac(DateToStr(D)) : QString(DateVide));
}

TDateTime TFormAsFactureEtAvoirSaisie::DateTVAAffichee() const {
  TDateTime d = 0;
  return TryStrToDate(EditDateTVA->text().toStdString(), d) ? d : 0;
}

// The whole record is kept first: Enreg returns its unseen fields from there, and showEvent reads
// its LeCode and CodeTVA. Amounts are displayed as written, without a new calculation.
void TFormAsFactureEtAvoirSaisie::SetEnreg(const TypeEnregEcriture& Enreg) {
  FEnreg = Enreg;
  setWindowTitle(QFac(Enreg.TitreFenetre));
  EditCptHT->setText(QFac(Enreg.CptHT));
  EditCptTVA->setText(QFac(Enreg.CptTVA));
  EditCptTTC->setText(QFac(Enreg.CptTTC));
  EditLibelle->setText(QFac(Enreg.LibelleEcr));
  EditHT->SetMontant(Enreg.MtHT);
  EditTaux->SetMontant(Enreg.TauxTVA);
  EditTVA->SetMontant(Enreg.MtTVA);
  EditTTC->SetMontant(Enreg.MtTTC);
  EditTiers->setText(QFac(Enreg.LibTiers));
  // A line without a code borrows the first of today's rates equal to its own: if two codes carry
  // 20, the one listed first is shown. Only the label gets it. FEnreg.CodeTVA stays empty, so
  // showEvent skips its lookup and leaves this label alone.
  std::string code = Enreg.CodeTVA;
  if (code.empty())
    for (const TTauxTVAChoix& t : TauxTVAChoix(std::floor(Now())))
      if (t.Taux == Enreg.TauxTVA) {
        code = t.Code;
        break;
      }
  LabelCodeTVA->setText(QFac(code));
  AfficherDateTVA(Enreg.DateTVAValid);
  // A distribution key shows the key mode without sections, else the sections without key.
  if (FCadreAna) {
    if (Trim(Enreg.CrCode).empty()) FCadreAna->Afficher(Enreg.SecN1, Enreg.SecN2, Enreg.SecN3, "");
    else FCadreAna->Afficher("", "", "", Enreg.CrCode);
  }
}

// The frame is tested first, which also lets the OK handler and Enreg use FCadreAna without
// another test once this returns true.
bool TFormAsFactureEtAvoirSaisie::AvecAnalytique() const { return FCadreAna && GestionAnalytiqueActive(); }

// Starts from the record given to SetEnreg and overwrites what the window shows. Amounts are read
// as they stand in the fields, even while one is still being typed.
TypeEnregEcriture TFormAsFactureEtAvoirSaisie::Enreg() {
  TypeEnregEcriture e = FEnreg;
  e.TitreFenetre = windowTitle().toStdString();
  e.CptHT = SFac(EditCptHT->text());
  e.CptTVA = SFac(EditCptTVA->text());
  e.CptTTC = SFac(EditCptTTC->text());
  e.LibelleEcr = EditLibelle->text().toStdString();
  e.LibTiers = EditTiers->text().toStdString();
  e.MtHT = EditHT->MontantEnCoursSaisie();
  e.TauxTVA = EditTaux->MontantEnCoursSaisie();
  e.MtTVA = EditTVA->MontantEnCoursSaisie();
  e.MtTTC = EditTTC->MontantEnCoursSaisie();
  e.CodeTVA = SFac(LabelCodeTVA->text());
  e.DateTVAValid = DateTVAAffichee();
  if (AvecAnalytique()) {
    // Fixed order: the three section levels, then the distribution key.
    const std::array<std::string, 4> c = FCadreAna->Codes();
    e.SecN1 = c[0], e.SecN2 = c[1], e.SecN3 = c[2], e.CrCode = c[3];
  }
  return e;
}

void TFormAsFactureEtAvoirSaisie::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  // LeCode 0 marks a line entered by hand, the only kind whose HT account can be changed. It also
  // decides which field gets the focus at the end.
  const bool manuelle = FEnreg.LeCode == 0;
  EditCptHT->setReadOnly(!manuelle);
  BtnCptHT->setEnabled(manuelle);
  LabelCptTTC->setText(EditCptTTC->text().isEmpty() ? QString() : QFac(LibelleCompte(SFac(EditCptTTC->text()))));
  LabelCptTVA->setText(EditCptTVA->text().isEmpty() ? QString() : QFac(LibelleCompte(SFac(EditCptTVA->text()))));
  TitreTiers->setText(QFac(ParamAssistant.TypeTiers));
  const std::string code = FEnreg.CodeTVA;
  // The VAT table has the last word on the rate: its value replaces the one SetEnreg displayed. A
  // code the table no longer holds is cleared and the rate becomes 0, which opens the VAT amount
  // to typing further down.
  if (!code.empty()) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", "SELECT TVA_TAUX, TVA_DATE_VALIDITE FROM TVA WHERE (TVA_CODE = " + KELValSQLJet::Instance().Texte(code) + ")");
    if (q->Eof()) {
      LabelCodeTVA->clear();
      EditTaux->SetMontant(Currency());
    } else {
      LabelCodeTVA->setText(QFac(code));
      EditTaux->SetMontant(q->FieldByName("TVA_TAUX").AsCurrency());
      const TField& d = q->FieldByName("TVA_DATE_VALIDITE");
      AfficherDateTVA(d.IsNull() ? 0 : d.AsDateTime());
    }
  }
  // For the other natures the date is merely hidden: its value is still held and returned by
  // Enreg.
  const bool dateTVA = ParamAssistant.CodeORI == coFactureAEtablir || ParamAssistant.CodeORI == coAvoirAEtablir;
  TitreDateTVA->setVisible(dateTVA);
  EditDateTVA->setVisible(dateTVA);
  // Comes after the lookup above, which would otherwise fill the rate again. A new line thus
  // starts with an empty rate.
  if (AjoutEnregistrement) EditTaux->clear();
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_REVISION", "SELECT COUNT(FAC_CPT_HT) AS NB FROM FAC_ECRITURE WHERE (EA_CODE_NATURE = " +
                             KELValSQLJet::Instance().Texte(ParamAssistant.Code) + ")");
    ActionComptesUtilises->setEnabled(!q->Eof() && q->FieldByName("NB").AsInteger() > 0);
  }
  // Needs the final rate, so it follows both the lookup and the clearing.
  ActualiserSaisieTVA();
  // Without analytic accounting the group is hidden and the window shortened by its height.
  const bool analytique = AvecAnalytique();
  // True only when the present state is not the wanted one: hidden but needed, or shown but not
  // needed. Opening the window again in the same mode therefore does not resize it.
  if (GroupBoxAna->isHidden() == analytique) {
    GroupBoxAna->setVisible(analytique);
    adjustSize();
  }
  (manuelle ? static_cast<QWidget*>(EditCptHT) : EditTaux)->setFocus();
  // Reference for QuitterTaux, taken after the last change made to the rate here.
  FTauxEntree = EditTaux->text();
}

// At rate 0 there is nothing to compute from, so the user types the VAT; at another rate the field
// is locked and shows the computed amount.
void TFormAsFactureEtAvoirSaisie::ActualiserSaisieTVA() {
  const bool libre = EditTaux->MontantEnCoursSaisie() == Currency();
  EditTVA->setReadOnly(!libre);
  EditTVA->setEnabled(libre);
}

// Derives VAT and TTC from HT and rate. With HT 200 and rate 5.5, the VAT is 200 * 5.5 / 100 = 11
// and the TTC 211. At rate 0 the VAT is written as 0 and its field opens.
void TFormAsFactureEtAvoirSaisie::ControleCodeTVA() {
  const Currency taux = EditTaux->MontantEnCoursSaisie();
  // Done once per added line, on its first calculation. The validity date is taken from the VAT
  // code of the HT account, provided that code has a rate at the revision date; otherwise the date
  // is blank. The rate read into lu serves only as this test. Clearing the flag keeps later
  // calculations from overwriting a date picked in the chooser.
  if (AjoutEnregistrement) {
    std::string code;
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", "SELECT TVA_CODE FROM COMPTE WHERE CPT_CODE = " + KELValSQLJet::Instance().Texte(SFac(EditCptHT->text())));
    if (!q->Eof()) code = Trim(q->FieldByName("TVA_CODE").AsString());
    Currency lu;
    AfficherDateTVA(!code.empty() && LireTauxTVA(code, lu, DateRevision()) ? DateValiditeTVA(code, taux, DateRevision()) : 0);
    AjoutEnregistrement = false;
  }
  const Currency ht = EditHT->MontantEnCoursSaisie();
  // The product is taken in floating point and rounded once, as VAT; the TTC then adds the rounded
  // VAT, so HT + VAT = TTC on the line.
  const Currency tva = Arrondi(Currency::DepuisDouble(taux.EnDouble() * ht.EnDouble() / 100.0));
  EditTVA->SetMontant(tva);
  EditTTC->SetMontant(Arrondi(ht + tva));
  ActualiserSaisieTVA();
}

void TFormAsFactureEtAvoirSaisie::QuitterTaux() {
  // Passing through the field without changing it asks nothing, as long as a code is known.
  // Without a code the search runs again, even on the same text.
  if (EditTaux->text() == FTauxEntree && !LabelCodeTVA->text().isEmpty()) return;
  const std::string texte = SFac(EditTaux->text());
  if (texte.empty()) {
    LabelCodeTVA->clear();
  } else {
    // A rate names its code when exactly one code carries it. Several codes need the user's
    // choice; none leaves the line without a code, with the typed rate kept.
    const std::vector<std::pair<std::string, Currency>> codes = CodesTVADuTaux(EditTaux->MontantEnCoursSaisie());
    if (codes.size() >= 2) ChoisirTaux();
    else if (codes.empty()) LabelCodeTVA->clear();
    else LabelCodeTVA->setText(QFac(codes.front().first));
  }
  ControleCodeTVA();
  // Enter moves the focus to OK just after this method, and the loss of focus calls it again; with
  // the reference updated, a rate whose code is known is not handled twice.
  FTauxEntree = EditTaux->text();
}

void TFormAsFactureEtAvoirSaisie::ChoisirTaux() {
  // The time is cut off Now, since rates are valid by whole days.
  const std::vector<TTauxTVAChoix> taux = TauxTVAChoix(std::floor(Now()));
  if (taux.empty()) {
    KelMessageDlg::Afficher("Pour utiliser cette option vous devez paramètrer des taux de TVA dans l'assistant de TVA.",
                            mtInformation, mbOKSeul);
    return;
  }
  TFormAsChoixTauxTVA choix(taux, this);
  // Cancelling leaves code, date and rate untouched. The amounts are left to the callers, which
  // run ControleCodeTVA next.
  if (ExecuterModal(choix) != mrOk) return;
  // The date now comes from the chosen rate, so the one-time search through the HT account must no
  // longer run.
  AjoutEnregistrement = false;
  LabelCodeTVA->setText(QFac(choix.Choix.Code));
  AfficherDateTVA(choix.Choix.DateValidite);
  EditTaux->SetMontant(choix.Choix.Taux);
  // Must precede the change of focus: leaving the rate field calls QuitterTaux, which would take
  // the chosen rate for a typed one and could open the chooser again.
  FTauxEntree = EditTaux->text();
  BtnOK->setFocus();
}

// Filtre holds exactly the two bounds of the range; with another size nothing opens. Account and
// label change together, and only on a confirmed choice.
void TFormAsFactureEtAvoirSaisie::ChoisirCompte(QLineEdit* Edit, QLabel* Label, const std::vector<std::string>& Filtre) {
  std::string cpt, lib;
  if (Filtre.size() == 2 && AfficherPlanComptable(SFac(Edit->text()), Filtre[0], Filtre[1], cpt, lib)) {
    Edit->setText(QFac(cpt));
    Label->setText(QFac(lib));
  }
}

// Gathers what the fields show now, not the record received, and leaves the rules to
// PointsLigneFacture. The order of the points matters, since the first one decides the focus.
bool TFormAsFactureEtAvoirSaisie::ControlerSaisie() {
  TSaisieLigneFacture s;
  s.CptHT = SFac(EditCptHT->text());
  s.CptTVA = SFac(EditCptTVA->text());
  s.CptTTC = SFac(EditCptTTC->text());
  s.Libelle = EditLibelle->text().toStdString();
  s.HT = EditHT->MontantEnCoursSaisie();
  s.Taux = EditTaux->MontantEnCoursSaisie();
  s.TVA = EditTVA->MontantEnCoursSaisie();
  s.AutoriserHTZero = AutoriserHTZero;
  const auto points = PointsLigneFacture(s);
  if (points.empty()) return true;
  KelMessageDlg::Afficher(MessagePointsLigneFacture(points), mtWarning, mbOKSeul);
  const std::string& champ = points.front().first;
  // An HT amount that cannot be edited sends the user to the rate instead. A point on a field
  // without a case here, such as a read-only account, puts the focus on OK.
  QWidget* w = champ == "CptHT" ? static_cast<QWidget*>(EditCptHT)
               : champ == "Libelle" ? static_cast<QWidget*>(EditLibelle)
               : champ == "Taux"   ? static_cast<QWidget*>(EditTaux)
               : champ == "HT"     ? (EditHT->isReadOnly() ? static_cast<QWidget*>(EditTaux) : EditHT)
                                   : static_cast<QWidget*>(BtnOK);
  w->setFocus();
  return false;
}

// Enter in the rate or VAT field finishes that field and goes to OK; in the other four it goes to
// the next control. The HT field needs no calculation on Enter, because moving on makes it lose
// the focus, handled below.
bool TFormAsFactureEtAvoirSaisie::eventFilter(QObject* Objet, QEvent* Event) {
  if (Event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(Event);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      if (Objet == EditTaux || Objet == EditTVA) {
        // A typed VAT only changes the total: HT 100 and VAT 19.85 give a TTC of 119.85, with the
        // rate left at 0.
        if (Objet == EditTaux) QuitterTaux();
        else EditTTC->SetMontant(Arrondi(EditHT->MontantEnCoursSaisie() + EditTVA->MontantEnCoursSaisie()));
        BtnOK->setFocus();
      } else {
        focusNextChild();
      }
      // The key stops here, so the Enter that moves between fields is not also handled by the
      // window.
      return true;
    }
  } else if (Event->type() == QEvent::FocusIn && Objet == EditTaux) {
    FTauxEntree = EditTaux->text();
  } else if (Event->type() == QEvent::FocusOut) {
    if (Objet == EditHT) ControleCodeTVA();
    else if (Objet == EditTaux) QuitterTaux();
    else if (Objet == EditTVA) EditTTC->SetMontant(Arrondi(EditHT->MontantEnCoursSaisie() + EditTVA->MontantEnCoursSaisie()));
  }
  // Focus events are observed, not consumed: the field still has to receive them to work normally.
  return TFicheBDD::eventFilter(Objet, Event);
}

}  // namespace kel
