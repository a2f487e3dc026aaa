// The transfer journal (see JournalTransferts.h).
#include "accounting/ledgers/JournalTransferts.h"

#include "accounting/ledgers/BandesEdition.h"
#include "accounting/ledgers/OutilsEditionsLedgers.h"
#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "dossier/context/Monnaies.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_QuickRep.h"

namespace kel {

namespace {

std::string LitTrf(const std::string& Valeur) { return KELValSQLJet::Instance().Texte(Valeur); }
// A missing column and a NULL both read as an empty string, so callers need no test of their own;
// a wrong column name therefore shows as blank text, not as an error.
std::string TexteTrf(TKELQuery& Q, const char* Nom) {
  TField* f = Q.FindField(Nom);
  return f == nullptr || f->IsNull() ? std::string() : f->AsString();
}
double NombreTrf(TKELQuery& Q, const char* Nom) {
  TField* f = Q.FindField(Nom);
  return f == nullptr || f->IsNull() ? 0.0 : f->AsFloat();
}
// Gives a date as a yyyymmdd integer, comparable with the expression built in AjouterTransferts:
// 15 March 2024 becomes (2024 * 100 + 3) * 100 + 15 = 20240315. Text that is not a date gives 0,
// which as a lower bound lets all dates in and as an upper bound lets none in.
int32_t JourTrf(const std::string& Texte) {
  TDateTime d = 0;
  if (!TryStrToDate(Texte, d)) return 0;
  int a, m, j;
  DecodeDate(d, a, m, j);
  return (a * 100 + m) * 100 + j;
}

}  // namespace

// Report and query live together because the report keeps a bare pointer to the query as its
// DataSet, so the query has to stay alive while the report prints.
struct TEditionJnlTrf::TRapport {
  TQuickRep Rapport;
  std::unique_ptr<TKELQuery> Table;
};

TEditionJnlTrf::TEditionJnlTrf() { InitialiserCriteres(); }
// Defined here because destroying the unique_ptr needs the full TRapport, which the header only
// declares.
TEditionJnlTrf::~TEditionJnlTrf() = default;

void TEditionJnlTrf::InitialiserCriteres() {
  DateDeb = DateToStr(DebutExercice()), DateFin = DateToStr(DateRevision());
  JnlDeb.clear(), JnlFin = "ZZZZ";
  TFourchettes f;
  // The order of the default ranges is fixed: 0 for Clients, 1 for Fournisseurs, 2 for Generaux.
  // The Cochee marks and RuptureJournaux are not touched here.
  FourchettesParDefaut(f);
  Clients.Deb = f[0].Deb, Clients.Fin = f[0].Fin;
  Fournisseurs.Deb = f[1].Deb, Fournisseurs.Fin = f[1].Fin;
  Generaux.Deb = f[2].Deb, Generaux.Fin = f[2].Fin;
}

bool TEditionJnlTrf::LancerEdition(bool Message) {
  // Equal codes pass and select a single journal. The refusal comes before the rebuild, so
  // TMP_JNLTRF keeps its earlier rows, and its message does not depend on Message.
  if (JnlDeb > JnlFin) {
    KelMessageDlg::Afficher("Le code journal début est supérieur au code journal fin !", mtInformation, mbOKSeul);
    return false;
  }
  RemplirTableTransferts();
  // COUNT returns a row even for an empty table, so the value of NB decides. NB is three times the
  // number of lines selected, since each one writes three rows.
  std::unique_ptr<TKELQuery> n = KELBdd::CreerRequete(DataModuleBDDCommun().DatabaseTEMP(), "SELECT COUNT(*) AS NB FROM TMP_JNLTRF");
  const bool lignes = !n->IsEmpty() && n->FieldByName("NB").AsInteger() > 0;
  if (!lignes && Message) KelMessageDlg::Afficher("Aucun enregistrement pour ces critères !", mtInformation, mbOKSeul);
  return lignes;
}

void TEditionJnlTrf::RemplirTableTransferts() {
  // The query of an earlier print may still be open on TMP_JNLTRF, so it is released before the
  // table is dropped. The report's BeforePrint opens a new one.
  if (FRapport) FRapport->Table.reset();
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  KELBdd::DetruireTableTemp(temp, "TMP_JNLTRF");
  // The COUNTER column numbers the rows as they are inserted; the report sorts on it last, so the
  // order of the INSERTs is part of the printed result.
  KELBdd::ExecuterSQL(temp, "CREATE TABLE TMP_JNLTRF (TMP_JNLTRF_CODE COUNTER, TMP_JNLTRF_TYPE TEXT(1), TMP_JNLTRF_JNL TEXT(4), "
                            "TMP_JNLTRF_PIECE TEXT(16), TMP_JNLTRF_DATE DATE, TMP_JNLTRF_CPT TEXT(13), TMP_JNLTRF_LIB TEXT(50), "
                            "TMP_JNLTRF_DEBIT DOUBLE, TMP_JNLTRF_CREDIT DOUBLE)");
  KELBdd::ExecuterSQL(temp, "CREATE UNIQUE INDEX TMP_JNLTRF_CODE ON TMP_JNLTRF (TMP_JNLTRF_CODE) WITH PRIMARY");
  KELBdd::ExecuterSQL(temp, "CREATE INDEX ORDRE_JNL ON TMP_JNLTRF (TMP_JNLTRF_JNL)");
  KELBdd::ExecuterSQL(temp, "CREATE INDEX ORDRE_DATE ON TMP_JNLTRF (TMP_JNLTRF_DATE)");
  DataModuleBDDCommun().RafraichirDBTemp();
  // The ranges are read one after the other, so with equal journals or dates the rows of Clients
  // come first. A line whose former account fell in two ticked ranges would be written once for
  // each.
  for (const TBornesJnlTrf* b : {&Clients, &Fournisseurs, &Generaux})
    if (b->Cochee) AjouterTransferts(Trim(b->Deb), Trim(b->Fin));
  DataModuleBDDCommun().RafraichirDBTemp();
}

void TEditionJnlTrf::AjouterTransferts(const std::string& Deb, const std::string& Fin) {
  const std::string date = "((ECRITURE.ECR_ANNEE * 100 + ECRITURE.ECR_MOIS) * 100 + LIGNE_ECRITURE.LE_JOUR)";
  // Selection is on the former account, while CPT_CATEG comes from the present one. The inner
  // joins drop a line whose entry, journal or present account does not exist; the former account
  // need not exist in COMPTE. The ORDER BY sets the insertion order, hence the date order inside a
  // journal when the report breaks by journal.
  const std::string sql =
      "SELECT ECRITURE.JNL_CODE AS JNL_CODE, ECRITURE.ECR_ANNEE AS ANNEE, ECRITURE.ECR_MOIS AS MOIS, LIGNE_ECRITURE.LE_JOUR AS JOUR, "
      "LIGNE_ECRITURE.LE_CPT_TRF AS LE_CPT_TRF, LIGNE_ECRITURE.CPT_CODE AS CPT_CODE, LIGNE_ECRITURE.LE_PIECE AS LE_PIECE, "
      "LIGNE_ECRITURE.LE_LIB AS LE_LIB, LIGNE_ECRITURE.LE_DEB_PIV AS LE_DEB_PIV, LIGNE_ECRITURE.LE_CRE_PIV AS LE_CRE_PIV, "
      "COMPTE.CPT_CATEG AS CPT_CATEG FROM ((LIGNE_ECRITURE INNER JOIN ECRITURE ON LIGNE_ECRITURE.ECR_CODE = ECRITURE.ECR_CODE) INNER JOIN "
      "JOURNAL ON ECRITURE.JNL_CODE = JOURNAL.JNL_CODE) INNER JOIN COMPTE ON LIGNE_ECRITURE.CPT_CODE = COMPTE.CPT_CODE WHERE "
      "(LIGNE_ECRITURE.LE_CPT_TRF IS NOT NULL) AND (LIGNE_ECRITURE.LE_CPT_TRF <> \"\") AND (LIGNE_ECRITURE.LE_CPT_TRF >= " + LitTrf(Deb) +
      ") AND (LIGNE_ECRITURE.LE_CPT_TRF <= " + LitTrf(Fin) + ") AND (ECRITURE.JNL_CODE >= " + LitTrf(JnlDeb) + ") AND (ECRITURE.JNL_CODE <= " +
      LitTrf(JnlFin) + ")" + Format(" AND (%s >= %d) AND (%s <= %d)", date, JourTrf(DateDeb), date, JourTrf(DateFin)) +
      " ORDER BY ECRITURE.JNL_CODE, ECRITURE.ECR_ANNEE, ECRITURE.ECR_MOIS, LIGNE_ECRITURE.LE_JOUR";
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", sql);
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  TTransactionEcriture bloc(temp);
  auto ligne = [&temp](const std::string& Type, const std::string& Jnl, const std::string& Piece, TDateTime Date, const std::string& Cpt,
                       const std::string& Lib, double D, double C) {
    KELBdd::ExecuterSQL(temp, Format("INSERT INTO TMP_JNLTRF (TMP_JNLTRF_TYPE, TMP_JNLTRF_JNL, TMP_JNLTRF_PIECE, TMP_JNLTRF_DATE, "
                                     "TMP_JNLTRF_CPT, TMP_JNLTRF_LIB, TMP_JNLTRF_DEBIT, TMP_JNLTRF_CREDIT) VALUES (%s, %s, %s, %s, %s, %s, %s, %s)",
                                     LitTrf(Type), LitTrf(Jnl), LitTrf(Piece), KELValSQLJet::Instance().LaDate(Date), LitTrf(Cpt), LitTrf(Lib),
                                     KELValSQL::Monnaie(Currency::DepuisDouble(D)), KELValSQL::Monnaie(Currency::DepuisDouble(C))));
  };
  for (q->First(); !q->Eof(); q->Next()) {
    // Starts at 0, a value the detail band prints as a blank date.
    TDateTime date = 0;
    TryEncodeDate(static_cast<int>(NombreTrf(*q, "ANNEE")), static_cast<int>(NombreTrf(*q, "MOIS")), static_cast<int>(NombreTrf(*q, "JOUR")), date);
    const std::string type = Trim(TexteTrf(*q, "CPT_CATEG")), jnl = Trim(TexteTrf(*q, "JNL_CODE")), piece = Trim(TexteTrf(*q, "LE_PIECE"));
    const std::string lib = Trim(TexteTrf(*q, "LE_LIB")), nouveau = Trim(TexteTrf(*q, "CPT_CODE"));
    const double d = NombreTrf(*q, "LE_DEB_PIV"), c = NombreTrf(*q, "LE_CRE_PIV");
    // The sides are swapped for the former account. A line of 100 in debit moved from 4110 to 4119
    // gives 4110 with debit 0 and credit 100, then 4119 with debit 100 and credit 0, so the pair
    // balances.
    ligne(type, jnl, piece, date, Trim(TexteTrf(*q, "LE_CPT_TRF")), lib, c, d);
    ligne(type, jnl, piece, date, nouveau, lib, d, c);
    // The separator carries the line's own journal and date so that it sorts with its pair under
    // either order of the report.
    ligne(type, jnl, "", date, nouveau, Separateur, 0, 0);
  }
  // Reached once all the lines are written; an exception in the loop leaves the function before
  // it.
  bloc.Valider();
}

TQuickRep& TEditionJnlTrf::QuickRep() {
  // Built on first use and then kept. The handlers read the criteria and RuptureJournaux at print
  // time, so changing them needs no new report, but LancerEdition must have created TMP_JNLTRF
  // before a print.
  if (!FRapport) ConstruireRapport();
  return FRapport->Rapport;
}

void TEditionJnlTrf::ConstruireRapport() {
  TRapport& s = ledgers::NouvelEtat(FRapport, "QuickRepJnlTrf", "Journal des transferts");
  TQuickRep& r = s.Rapport;
  // Equal keys keep the order of insertion, so a line's three rows stay together.
  r.BeforePrint = [&s, this](TQuickRep& Rapport) {
    s.Table = KELBdd::CreerRequete(DataModuleBDDCommun().DatabaseTEMP(),
                                   std::string("SELECT * FROM TMP_JNLTRF ORDER BY ") + (RuptureJournaux ? "TMP_JNLTRF_JNL" : "TMP_JNLTRF_DATE") +
                                       ", TMP_JNLTRF_CODE");
    Rapport.DataSet = s.Table.get();
  };
  // Looks the query up at each call, because BeforePrint replaces it at each run and a stored
  // reference would outlive it.
  auto t = [&s]() -> TKELQuery& { return *s.Table; };
  // Date, account, piece, label, journal, debit, credit.
  const double x[7] = {0, 17, 42, 68, 135, 148, 170}, l[7] = {16, 24, 25, 66, 12, 21, 20};
  TQRCustomBand& e = r.AjouterBande(TQRBandType::rbPageHeader, "QRBandEnTete");
  e.Height = 27;
  TQRLabel& dossier = EtiquetteEdition(e, "QRLabelDossier", 0, 0, 120);
  TQRLabel& titre = EtiquetteEdition(e, "QRLabelTitre", 0, 5, 190, "Journal des transferts", taCentre, 11);
  titre.Font.Style = fsGras, titre.Height = 6;
  TQRLabel& journal = EtiquetteEdition(e, "QRLabelJournal", 0, 12, 120);
  TQRLabel& periode = EtiquetteEdition(e, "QRLabelPeriode", 0, 16.5, 90);
  TQRLabel& monnaie = EtiquetteEdition(e, "QRLabelMonnaie", 140, 12, 50, "", taDroite);
  const char* const colonnes[7] = {"Date", "Compte", "Pièce", "Libellé", "Journal", "Débit", "Crédit"};
  std::vector<TQRLabel*> entetes;
  for (int i = 0; i < 7; ++i) {
    entetes.push_back(&EtiquetteEdition(e, Format("QRLabelColonne%d", i), x[i], 22, l[i], colonnes[i], i >= 5 ? taDroite : taGauche));
    entetes.back()->Font.Style = fsGras;
  }
  // The lambda outlives this function, so the locals t and entetes are captured by copy.
  e.BeforePrint = [&, t, entetes, this](TQRCustomBand&, bool&) {
    dossier.Caption = Format(" %s - %s", RepertoireDossierEnCours(), NomDossier());
    monnaie.Caption = DossierNonExprimeEnEuro() ? std::string() : "Exprimé en " + LibelleMonnaie(MonnaieDossier());
    periode.Caption = "du " + DateDeb + " Au " + DateFin;
    const std::string jnl = Trim(TexteTrf(t(), "TMP_JNLTRF_JNL"));
    journal.Caption = RuptureJournaux ? jnl + " - " + LibelleJournal(jnl) : std::string("Ensemble des journaux");
    // With one journal per page the header already names it, so the journal column (index 4) is
    // hidden.
    entetes[4]->Enabled = !RuptureJournaux;
  };
  auto& groupe = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupJournal");
  groupe.Height = 0.1;
  groupe.ForceNewPage = true;
  // A change of key starts a new page: AC, AC, VE breaks before VE. Without the break by journal
  // the key is a constant empty string, so this group starts no page between rows.
  groupe.Expression = [t, this] { return RuptureJournaux ? TexteTrf(t(), "TMP_JNLTRF_JNL") : std::string(); };
  TQRCustomBand& d = r.AjouterBande(TQRBandType::rbDetail, "QRBandDetailCpt");
  std::vector<TQRLabel*> c;
  for (int i = 0; i < 7; ++i) c.push_back(&EtiquetteEdition(d, Format("QRLabelDetail%d", i), x[i], 0.2, l[i], "", i >= 5 ? taDroite : taGauche));
  auto& trait = d.Ajouter<TQRShape>("QRShapeSeparateur");
  trait.Shape = TQRShapeType::qrsHorLine, trait.Left = 0, trait.Top = 0.3, trait.Width = 190, trait.Height = 0.2;
  d.BeforePrint = [&trait, c, t, this](TQRCustomBand& Bande, bool&) {
    TKELQuery& q = t();
    // The marker in the label, not the zero amounts, identifies a separator. The same band serves
    // all rows, so height and visibility are set again each time, in both directions.
    const bool separateur = TexteTrf(q, "TMP_JNLTRF_LIB") == Separateur;
    Bande.Height = separateur ? 0.8 : 4.2;
    trait.Enabled = separateur;
    for (TQRLabel* x : c) x->Enabled = !separateur;
    if (separateur) return;
    const TDateTime date = q.FieldByName("TMP_JNLTRF_DATE").IsNull() ? 0 : q.FieldByName("TMP_JNLTRF_DATE").AsDateTime();
    const std::string v[7] = {date == 0 ? std::string() : DateToStr(date), TexteTrf(q, "TMP_JNLTRF_CPT"), TexteTrf(q, "TMP_JNLTRF_PIECE"),
                              TexteTrf(q, "TMP_JNLTRF_LIB"), RuptureJournaux ? std::string() : TexteTrf(q, "TMP_JNLTRF_JNL"),
                              KELFormater::Nombre(Currency::DepuisDouble(NombreTrf(q, "TMP_JNLTRF_DEBIT")), ktcMonnetaire),
                              KELFormater::Nombre(Currency::DepuisDouble(NombreTrf(q, "TMP_JNLTRF_CREDIT")), ktcMonnetaire)};
    for (int i = 0; i < 7; ++i) c[i]->Caption = v[i];
    c[4]->Enabled = !RuptureJournaux;
  };
  PiedPageEdition(r.AjouterBande(TQRBandType::rbPageFooter, "QRBandPiedPage"), 190, true);
}

}  // namespace kel
