// The apprenticeship-tax window (see ApprentissageSaisie.h).
#include "yearend/payrolltax/qt/ApprentissageSaisie.h"

#include "accounting/ValeursRevision.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/Conversions.h"
#include "ui/SaisieMontant.h"
#include "yearend/payrolltax/qt/F_TSAsOutils.h"
#include "yearend/payrolltax/qt/ApprentissageEdition.h"
#include "yearend/payrolltax/qt/ApprentissageParametrage.h"

namespace kel {

namespace {

// Rates are shown with four decimals, as in the edits of the settings window, while the amounts go
// through TexteMontantORI.
QString TauxTA(Currency M) { return QString::fromStdString(FloatToStrFixe(M.EnDouble(), 4)); }

}  // namespace

// Lays out the two columns and connects the entered amounts; the figures come later, from
// PreparerFeuille.
TFormTASaisieTaxeApprentissage::TFormTASaisieTaxeApprentissage(QWidget* Parent)
    : TFicheSaisieTaxeExercices(Parent, "FormTASaisieTaxeApprentissage", ReferenceEcrTA, coTaxeApprentissage) {
  QGridLayout* grille = Grille;
  // Each exercise spans two grid columns after the captions: 1 and 2 for the previous one, 3 and 4
  // for the current one.
  for (int c = 0; c < 2; ++c) {
    grille->addWidget(new QLabel(QString::fromUtf8("Tous départements*"), this), 1, 1 + 2 * c, Qt::AlignCenter);
    grille->addWidget(new QLabel(QString::fromUtf8("Exception**"), this), 1, 2 + 2 * c, Qt::AlignCenter);
  }
  const char* const lignes[] = {"Salaires versés", "Taux", "Taxe brut", "Déductions", "Taxe nette", "Total montant dû",
                                "Total montant dû saisi", "Déjà payé", "Reste à payer", "A payer à d'autres organismes", "Trésor public"};
  // The captions fill rows 2 to 12 in this order, and the row numbers passed below must follow it:
  // "Taxe nette" is the fifth, hence row 6. Inserting a line means shifting the rows after it.
  for (int l = 0; l < 11; ++l) grille->addWidget(new QLabel(QString::fromUtf8(lignes[l]), this), 2 + l, 0);
  for (int c = 0; c < 2; ++c) {
    TColonne& x = Colonnes[c];
    const std::string cote = c == 0 ? "Precedent" : "EnCours";
    // Place 0 is the side of all départements and 1 that of the exception. The lambdas capture c
    // by reference, which holds because they are only called within this turn of the loop.
    const auto edit = [&](const std::string& Nom, int Ligne, int Place) { return AjouterSaisie(Nom, Ligne, c, Place); };
    const auto label = [&](const std::string& Nom, int Ligne, int Place) { return AjouterCalcul(Nom, Ligne, c, Place); };
    x.SalairesTs = edit("TA_SAL_VER_TS_" + cote, 2, 0);
    x.SalairesExep = edit("TA_SAL_VER_EXECP_" + cote, 2, 1);
    x.TauxTs = label("LabelMonnaieTxTs" + cote, 3, 0);
    x.TauxExep = label("LabelMonnaieTxExep" + cote, 3, 1);
    x.BrutTs = label("LabelMonnaieTaxeBrutTs" + cote, 4, 0);
    x.BrutExep = label("LabelMonnaieTaxeBrutExep" + cote, 4, 1);
    x.DeductionsTs = edit("TA_DEDUC_TS_" + cote, 5, 0);
    x.DeductionsExep = edit("TA_DEDUC_EXECP_" + cote, 5, 1);
    x.NetteTs = label("LabelMonnaieTaxeNetteTs" + cote, 6, 0);
    x.NetteExep = label("LabelMonnaieTaxeNetteExep" + cote, 6, 1);
    // From here on the figures cover both kinds together, so there is one per exercise, placed on
    // the right-hand side.
    x.TotalMontantDu = label("LabelMonnaieTotMtDu" + cote, 7, 1);
    x.MontantDu = edit("TA_MT_DU_" + cote, 8, 1);
    AjouterDejaPaye(c, 9);
    x.ResteAPayer = label("LabelMonnaieResteAPaye" + cote, 10, 1);
    x.AutresOrganismes = edit("TA_AUT_ORG_" + cote, 11, 1);
    x.TresorPublic = label("LabelMonnaieTP" + cote, 12, 1);
    // Base field name of each entered amount; the column's suffix is joined to it only when
    // SortieMontant saves. The amount already paid is not in this list, having its own path
    // through EnregistrerDejaPayeStocke.
    const std::pair<QLineEdit*, const char*> donnees[] = {{x.SalairesTs, "TA_SAL_VER_TS_N"},   {x.SalairesExep, "TA_SAL_VER_EXECP_N"},
                                                          {x.DeductionsTs, "TA_DEDUC_TS_N"},   {x.DeductionsExep, "TA_DEDUC_EXECP_N"},
                                                          {x.MontantDu, "TA_MT_DU_N"},         {x.AutresOrganismes, "TA_AUT_ORG_N"}};
    // Copying e and base into the slot is enough although donnees disappears at the end of the
    // turn: base points to a string literal, which lasts as long as the program.
    for (const auto& [e, base] : donnees)
      connect(e, &QLineEdit::editingFinished, this,
              [this, c, e = e, base = base] { ts_qt::Executer([&] { SortieMontant(c, e, base); }); });
  }
  Principal->addLayout(grille);
  Principal->addWidget(new QLabel(QString::fromUtf8("* Tous départements sauf Bas-Rhin, Haut-Rhin et Moselle"), this));
  Principal->addWidget(new QLabel(QString::fromUtf8("** Bas-Rhin, Haut-Rhin et Moselle"), this));
  AjouterBoutons("Visualiser l'écriture de régularisation de ce compte", 758, 465);
}

// The settings window writes its values itself when it closes, so nothing has to be fetched from
// it here.
void TFormTASaisieTaxeApprentissage::Parametrer() {
  TFormTAParametrage p(this);
  p.ShowModal();
}

// The statement reads its figures from the tables, not from this window; an amount still being
// typed, whose edit has not been left, is not in it.
void TFormTASaisieTaxeApprentissage::Editer() {
  TFormEditionTaxeApprentissage e(this);
  e.LancerEdition(diPrevu);
}

void TFormTASaisieTaxeApprentissage::PreparerFeuille() {
  ChargerRacines("TA_PARAM", "TAP_RAC_CHG");
  setWindowTitle(QString::fromStdString("Taxe d'apprentissage au " + DateToStr(DateRevision())));
  const TColonnesDossierTA etat = ColonnesDossierTA();
  // Must come before the loop, which reads each column from the table through its Suffixe.
  PreparerColonnes(RevisionApresFinExercice(), etat.SufPrecedent, etat.SufEnCours);
  FPrecedentOuvert = etat.PrecedentOuvert;
  FEnCoursOuvert = etat.EnCoursOuvert;
  FAnnees[0] = etat.AnneePrecedent;
  FAnnees[1] = etat.AnneeEnCours;
  for (int c = 0; c < 2; ++c) {
    TColonne& x = Colonnes[c];
    const TColonneTA stocke = LireColonneTA(x.Suffixe);
    AfficherMontantORI(*x.SalairesTs, stocke.SalairesTs);
    AfficherMontantORI(*x.SalairesExep, stocke.SalairesExep);
    AfficherMontantORI(*x.DeductionsTs, stocke.DeductionsTs);
    AfficherMontantORI(*x.DeductionsExep, stocke.DeductionsExep);
    AfficherMontantORI(*x.MontantDu, stocke.MontantDuSaisi);
    AfficherMontantORI(*x.AutresOrganismes, stocke.AutresOrganismes);
    // This edit has no notion of an absent value, so none is handed over as MontantVide and an
    // amount never entered is not shown as zero.
    x.DejaPaye->SetMontant(stocke.DejaPaye.value_or(MontantVide));
  }
  TColonne& e = Colonnes[1];
  // When the current exercise is closed the whole column is disabled, computed labels included.
  // ColonneEcriture later reads the state of AutresOrganismes and ResteAPayer, so this list also
  // bears on the entry.
  for (QWidget* w : std::initializer_list<QWidget*>{e.SalairesTs, e.SalairesExep, e.TauxTs, e.TauxExep, e.BrutTs, e.BrutExep, e.DeductionsTs,
                                                    e.DeductionsExep, e.NetteTs, e.NetteExep, e.TotalMontantDu, e.MontantDu, e.Detail,
                                                    e.DejaPaye, e.ResteAPayer, e.AutresOrganismes, e.TresorPublic})
    w->setEnabled(FEnCoursOuvert);
  TColonne& p = Colonnes[0];
  if (!FPrecedentOuvert) LabelTaxePrecedent->clear();
  // For the previous exercise only the entered amounts and the detail follow the flag; the
  // computed labels, ResteAPayer among them, and DejaPaye are left as they are.
  for (QWidget* w : std::initializer_list<QWidget*>{p.SalairesTs, p.SalairesExep, p.DeductionsTs, p.DeductionsExep, p.MontantDu, p.Detail,
                                                    p.AutresOrganismes})
    w->setEnabled(FPrecedentOuvert);
  TerminerPreparation();
}

// Saves before recalculating, because RecalculerTout works from the table and not from the edits;
// in the other order the totals would lag one entry behind.
void TFormTASaisieTaxeApprentissage::SortieMontant(int Numero, QLineEdit* Edit, const char* Base) {
  EnregistrerMontantTA(Base, Colonnes[Numero].Suffixe, LireMontantORI(*Edit));
  RecalculerTout();
}

// Both columns are read and computed again whichever amount changed. Resultat is kept in the
// column because ColonneEcriture takes the Trésor public share from it.
void TFormTASaisieTaxeApprentissage::RecalculerTout() {
  for (TColonne& x : Colonnes) {
    x.Resultat = CalculerColonneTA(LireColonneTA(x.Suffixe));
    const TColonneTA c = LireColonneTA(x.Suffixe);
    // The rates are those of the column as stored, so a rate changed in the settings window
    // appears at the next call.
    x.TauxTs->setText(TauxTA(c.TauxTs));
    x.TauxExep->setText(TauxTA(c.TauxExep));
    x.BrutTs->setText(TexteMontantORI(x.Resultat.TaxeBrutTs));
    x.BrutExep->setText(TexteMontantORI(x.Resultat.TaxeBrutExep));
    x.NetteTs->setText(TexteMontantORI(x.Resultat.TaxeNetteTs));
    x.NetteExep->setText(TexteMontantORI(x.Resultat.TaxeNetteExep));
    x.TotalMontantDu->setText(TexteMontantORI(x.Resultat.TotalMontantDu));
    x.ResteAPayer->setText(TexteMontantORI(x.Resultat.ResteAPayer));
    x.TresorPublic->setText(TexteMontantORI(x.Resultat.TresorPublic));
  }
  FModeModif = true;
}

void TFormTASaisieTaxeApprentissage::EnregistrerDejaPayeStocke(const std::string& Suffixe, const std::optional<Currency>& Montant) {
  EnregistrerDejaPayeTA(Suffixe, Montant);
}

// The share of other bodies is read from the table, none counting as zero, while that of the
// Trésor public comes from the last calculation. RecalculerTout must therefore have run since the
// last change, or the two shares would not match.
TColonneEcritureTA TFormTASaisieTaxeApprentissage::ColonneEcriture(int Numero) const {
  const TColonne& x = Colonnes[Numero];
  const TColonneTA c = LireColonneTA(x.Suffixe);
  return {c.AutresOrganismes.value_or(Currency()), x.Resultat.TresorPublic, FAnnees[Numero], x.AutresOrganismes->isEnabled(),
          x.ResteAPayer->isEnabled()};
}

// Each of the four amounts is tested by itself rather than their sum: 100 for other bodies and
// -100 for the Trésor public still make an entry.
bool TFormTASaisieTaxeApprentissage::AucuneEcriture() {
  const TColonneEcritureTA precedent = ColonneEcriture(0), enCours = ColonneEcriture(1);
  return precedent.AutresOrganismes == Currency() && precedent.TresorPublic == Currency() && enCours.AutresOrganismes == Currency() &&
         enCours.TresorPublic == Currency();
}

// The accounts are read at each call, so those just changed in the settings window are used. The
// previous exercise is passed first, then the current one.
void TFormTASaisieTaxeApprentissage::PreparerEcriture(TGenererEcritureAssistant& Gen) {
  PreparerEcritureTA(Gen, LireComptesTA(), ColonneEcriture(0), ColonneEcriture(1));
}

}  // namespace kel
