// The bands of the reminder letters (see LettresRelance.h).
#include <memory>
#include <string>
#include <vector>

#include "accounting/ledgers/reminders/EtiquetteRapport.h"
#include "accounting/ledgers/reminders/ImpressionRelanceVRE.h"
#include "accounting/ledgers/reminders/LettresRelance.h"
#include "accounting/ledgers/reminders/Relances.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/Utf8.h"
#include "foundation/startup/U_UtilsDivers.h"
#include "reports/U_QRRichText.h"
#include "reports/U_QuickRep.h"

namespace kel {

// Lays out the reminder letters as bands over the rows of TMP_RELANCE, grouped by account.
// QuickRep builds the bands once and keeps them in TRapport, while the query is opened again at
// the start of a print. The group header clears the totals and prepares the account's texts, the
// detail band adds its amounts to the totals, and the group footer prints their difference before
// the lower text. The band closures keep references into TRapport and into the TLettresRelance
// that owns it, so that object must outlive any use of the report.
struct TLettresRelance::TRapport {
  TQuickRep Rapport;
  std::unique_ptr<TKELQuery> Table;
  TRelances Relances;
  Currency TotDeb, TotCre;
  // The heading and the upper text of the account being printed.
  std::string Entete, TexteHaut;
};

namespace {

// A column absent from the query and a NULL both give an empty string, so callers need no test of
// their own.
std::string TxtRapport(TKELQuery& Q, const char* Nom) {
  TField* f = Q.FindField(Nom);
  return f == nullptr || f->IsNull() ? std::string() : f->AsString();
}
// Absent and NULL count as false: a row whose REL_SELECT is NULL is not printed by the detail
// band.
bool VraiLettre(TKELQuery& Q, const char* Nom) {
  TField* f = Q.FindField(Nom);
  return f != nullptr && !f->IsNull() && f->AsBoolean();
}
// The amount becomes a Currency before it is summed, so the letter's totals are not added up in
// floating point. An absent or NULL amount counts as zero.
Currency MontantLettre(TKELQuery& Q, const char* Nom) {
  TField* f = Q.FindField(Nom);
  return f == nullptr || f->IsNull() ? Currency() : Currency::DepuisDouble(f->AsFloat());
}
TQRMemo& Memo(TQRCustomBand& Bande, const std::string& Nom, double X, double Y, double L) {
  auto& m = Bande.Ajouter<TQRMemo>(Nom);
  m.Left = X, m.Top = Y, m.Width = L, m.Height = 4.5;
  m.Font.Taille = 9;
  return m;
}
// A letter's text keeps its own fonts and paragraphs: a rich text is printed as such, a plain one line by line.
TQRRichText& Riche(TQRCustomBand& Bande, const std::string& Nom, double X, double Y, double L, std::string& Texte) {
  auto& m = Bande.Ajouter<TQRRichText>(Nom);
  m.Left = X, m.Top = Y, m.Width = L, m.Height = 4.5;
  m.Font.Taille = 9;
  // The string is captured by reference and read when the closure is called. The group header can
  // therefore change the text for each account without touching the band, but the string must live
  // as long as the report.
  m.Texte = [&Texte] { return Texte; };
  return m;
}
// Blank lines are dropped, so an address with an empty second line prints without a gap.
void Ajouter(TStringList& Lignes, const std::string& Ligne) {
  if (!Trim(Ligne).empty()) Lignes.push_back(Trim(Ligne));
}

}  // namespace

// Gives up at the first size that is already set: a number other than 0 in PARAMETRE_COMPTA is
// kept, while an empty value, a text that is not a number and 0 all count as not set. Without a
// row in PARAMETRE_COMPTA there is nothing to fill in.
void TLettresRelance::ReprendreTaillePied() {
  std::unique_ptr<TKELQuery> p = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT PAR_TAILLE_PIED FROM PARAMETRE_COMPTA");
  if (p->Eof()) return;
  int32_t taille = 0;
  if (TryStrToInt(Trim(TxtRapport(*p, "PAR_TAILLE_PIED")), taille) && taille != 0) return;
  // The reading query on PARAMETRE_COMPTA is released before the UPDATE of the same table further
  // down.
  p.reset();
  const KELValSQL& v = KELValSQLJet::Instance();
  std::unique_ptr<TKELQuery> d = KELBdd::CreerRequete(
      "DB_C_COMMUN", "SELECT DOS_TAILLE_PIED FROM DOSSIER WHERE CAB_CODE = " + v.Texte(CodeCabinetEnCours()) +
                         " AND DOS_CODE = " + v.Texte(CodeDossierEnCours()));
  if (d->Eof() || d->FieldByName("DOS_TAILLE_PIED").IsNull()) return;
  const int cabinet = d->FieldByName("DOS_TAILLE_PIED").AsInteger();
  // A size of 0 in the firm's record is not copied, as it would leave the dossier's size unset all
  // the same.
  if (cabinet != 0)
    KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE PARAMETRE_COMPTA SET PAR_TAILLE_PIED = " + v.Texte(std::to_string(cabinet)));
}

// The first call builds the report and later calls return the same one. Filtre, DateDuJour,
// GestionEcheances and the other settings are read inside the closures, so changing them between
// two prints takes effect without a rebuild.
TQuickRep& TLettresRelance::QuickRep() {
  if (FRapport) return FRapport->Rapport;
  FRapport = std::make_unique<TRapport>();
  TRapport& s = *FRapport;
  TQuickRep& r = s.Rapport;
  r.Name = "QuickRepRelance";
  r.ReportTitle = "Relances clients";
  r.PrintIfEmpty = false;
  r.BeforePrint = [this, &s](TQuickRep& Rapport) {
    // Back to 0 so that RenseignerDocGed cannot give the notes of this print the identifier of an
    // earlier edition.
    IdentifiantGedEdition = 0;
    // Filtre goes into the WHERE as it stands, so it must hold a complete condition; an empty one
    // breaks the SQL. CPT_CODE has to come first in the order because the group starts a letter
    // when the account changes: scattered rows of one account would give several letters.
    s.Table = KELBdd::CreerRequete(DataModuleBDDCommun().DatabaseTEMP(),
                                   "SELECT * FROM TMP_RELANCE WHERE " + Filtre + " ORDER BY CPT_CODE, ECR_DATE, NUM_PIECE, LIB_ECR, NUMERO");
    Rapport.DataSet = s.Table.get();
    ReprendreTaillePied();
    s.Relances.RemplirKbmTxtRelance();
  };

  auto& groupe = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupCompteRelance");
  groupe.Height = 60;
  groupe.ForceNewPage = true;
  groupe.Expression = [&s] { return Trim(TxtRapport(*s.Table, "CPT_CODE")); };
  Riche(groupe, "WPQRMemoEntete", 0, 0, 190, s.Entete);
  TQRLabel& date = EtiquetteRelance(groupe, "QRLabelDateJour", 110, 30, 80, "", taDroite);
  TQRLabel& nom = EtiquetteRelance(groupe, "QRLabelNomAdresse", 110, 36, 80);
  nom.Font.Style = fsGras;
  TQRMemo& adresse = Memo(groupe, "QRMemoRensCompte", 110, 41, 80);
  // The child bands form a chain: the upper text hangs from the group header, the column titles
  // from the upper text, and the warning from the titles. Attaching a band to another parent
  // changes its place in the letter.
  auto& haut = r.AjouterEnfant(groupe, "ChildBandTexteHaut");
  haut.Height = 5;
  Riche(haut, "WPQuickPrintTexteHaut", 0, 0, 190, s.TexteHaut);
  auto& titres = r.AjouterEnfant(haut, "ChildBandEntete");
  titres.Height = 6;
  TQRLabel* titreEcheance = nullptr;
  for (const auto& [t, x, l, a] : {std::tuple{"Date", 0.0, 20.0, taGauche}, {"Pièce", 21.0, 22.0, taGauche}, {"Libellé", 44.0, 62.0, taGauche},
                                   {"Débit", 107.0, 27.0, taDroite}, {"Crédit", 135.0, 27.0, taDroite}, {"Echéance", 165.0, 25.0, taGauche}}) {
    TQRLabel& e = EtiquetteRelance(titres, std::string("QRLabelTitre") + t, x, 1, l, t, a);
    e.Font.Style = fsGras;
    // The comparison goes through std::string because comparing two const char* would compare
    // addresses. The label is remembered so that its caption can be emptied when due dates are not
    // managed.
    if (std::string(t) == "Echéance") titreEcheance = &e;
  }
  auto& avertissement = r.AjouterEnfant(titres, "ChildBandAvertissement");
  avertissement.Height = 6;
  EtiquetteRelance(avertissement, "QRLabelAvertissement", 0, 1, 190,
            "Attention, ce compte possède des écritures dont les échéances ne sont pas dans le mode de règlement demandé.");
  // Clearing Imprimer drops the whole band, so an account without the flag gets no warning line.
  avertissement.BeforePrint = [&s](TQRCustomBand&, bool& Imprimer) { Imprimer = VraiLettre(*s.Table, "DIFF_REGL"); };

  // titreEcheance is a local pointer and is captured by value: a reference to it would dangle once
  // QuickRep returns. The names captured by reference are themselves references to objects kept by
  // the report, which remain valid.
  groupe.BeforePrint = [&, this, titreEcheance](TQRCustomBand&, bool&) {
    TKELQuery& t = *s.Table;
    const std::string compte = Trim(TxtRapport(t, "CPT_CODE"));
    // The totals restart with the account; otherwise its net amount would include the previous
    // letters.
    s.TotDeb = s.TotCre = Currency();
    s.Entete = Entete;
    date.Caption = DateDuJour ? "Le " + DateToStr(Suivi.Aujourdhui ? Suivi.Aujourdhui() : Now()) : std::string();
    titreEcheance->Caption = GestionEcheances ? "Echéance" : "";
    adresse.Lines.clear();
    const TCoordonneesRelance coord = CoordonneesRelance(compte, Reference);
    for (const std::string& l : coord.Adresse) Ajouter(adresse.Lines, l);
    nom.Caption = coord.Nom;
    int niveau = t.FieldByName("NIV_REL").AsInteger();
    // Levels above 9 use the letter of level 9: an account at level 12 gets the texts of LET_CODE
    // 9.
    if (niveau > 9) niveau = 9;
    // Both texts are emptied before the lookup, so an account whose level has no letter does not
    // print the texts of the account before it.
    s.TexteHaut.clear();
    FTexteBas.clear();
    std::unique_ptr<TKELQuery> l =
        KELBdd::CreerRequete("DB_C_COMMUN", "SELECT LET_CODE FROM LETTRE_COMMUN WHERE LET_CODE = " + std::to_string(niveau));
    if (!l->IsEmpty()) {
      const Currency montant = TRelances::TrouverSoldeReLance(compte);
      const std::string regroup = Trim(TxtRapport(t, "REGROUP")), lib = Trim(TxtRapport(t, "LIB_CPT"));
      auto formater = [&](const std::string& x) {
        return s.Relances.FormatageTexteRelance(x, compte, Reference, montant, Suivi.ChoixDevise, Suivi.ItemDevise, regroup, lib);
      };
      s.TexteHaut = formater(s.Relances.RecupererTexteRelance("LET_TXT_HAUT", niveau, rvreNon));
      // The annotation is merged before the formatting, so it goes through the same treatment as
      // the lower text around it.
      FTexteBas = formater(FusionnerTexteBas(s.Relances.RecupererTexteRelance("LET_TXT_BAS", niveau, rvreNon),
                                             RecupererAnnotationRelance(compte)));
    }
  };

  TQRCustomBand& d = r.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  d.Height = 5;
  TQRLabel& ldate = EtiquetteRelance(d, "QRLabelDate", 0, 0.5, 20);
  TQRLabel& piece = EtiquetteRelance(d, "QRLabelPiece", 21, 0.5, 22);
  TQRLabel& libelle = EtiquetteRelance(d, "QRLabelLibelle", 44, 0.5, 62);
  TQRLabel& debit = EtiquetteRelance(d, "QRLabelDebit", 107, 0.5, 27, "", taDroite);
  TQRLabel& credit = EtiquetteRelance(d, "QRLabelCredit", 135, 0.5, 27, "", taDroite);
  TQRLabel& echeance = EtiquetteRelance(d, "QRLabelEcheance", 165, 0.5, 25);
  // A long label takes two lines: the column separators follow it down.
  libelle.WordWrap = true, libelle.AutoStretch = true;
  std::vector<TQRShape*> separateurs;
  for (double x : {20.5, 43.5, 106.5, 134.5, 163.5}) {
    auto& sep = d.Ajouter<TQRShape>("QRShapeSeparateur" + std::to_string(separateurs.size() + 1));
    sep.Shape = TQRShapeType::qrsVertLine;
    sep.Left = x, sep.Top = 0, sep.Width = 0.5, sep.Height = 5;
    separateurs.push_back(&sep);
  }
  // The line has documents in the store.
  auto& ged = d.Ajouter<TQRImage>("QRImageGED");
  ged.Left = 191, ged.Top = 0.5, ged.Width = 4, ged.Height = 4;
  // The vector of separators is local to QuickRep, hence its capture by copy; the pointers in it
  // designate shapes owned by the band.
  d.BeforePrint = [&, this, separateurs](TQRCustomBand&, bool& Imprimer) {
    TKELQuery& t = *s.Table;
    Imprimer = VraiLettre(t, "REL_SELECT");
    // Leaving here, before the sums, keeps an unticked row out of the net amount as well as off
    // the paper, even when Filtre lets it through.
    if (!Imprimer) return;
    const std::string lib = Trim(TxtRapport(t, "LIB_ECR"));
    // With a label of 29 characters the separators stay at 5; from 30 on they grow to 13.2 to run
    // beside the second line. The height is set again for each row because the shapes are reused.
    for (TQRShape* sep : separateurs) sep->Height = utf8::Longueur(lib) > 29 ? 13.2 : 5;
    ged.Picture = ImageGED;
    // The picture shows when either LE_GED or ECR_GED is filled, provided that a picture was
    // supplied.
    ged.Enabled = !ImageGED.empty() && (!Trim(TxtRapport(t, "LE_GED")).empty() || !Trim(TxtRapport(t, "ECR_GED")).empty());
    const Currency db = MontantLettre(t, "DEBIT"), cr = MontantLettre(t, "CREDIT");
    s.TotDeb += db, s.TotCre += cr;
    debit.Caption = db == Currency() ? "" : KELFormater::Nombre(db, ktcMonnetaire);
    credit.Caption = cr == Currency() ? "" : KELFormater::Nombre(cr, ktcMonnetaire);
    TField* e = t.FindField("ECR_DATE");
    ldate.Caption = e == nullptr || e->IsNull() ? "" : DateToStr(e->AsDateTime());
    TField* ech = t.FindField("DATE_ECH");
    // A due date below 1 is treated like a NULL one and leaves the column blank.
    echeance.Caption = GestionEcheances && ech != nullptr && !ech->IsNull() && ech->AsDateTime() >= 1 ? DateToStr(ech->AsDateTime()) : "";
    piece.Caption = Trim(TxtRapport(t, "NUM_PIECE"));
    libelle.Caption = Trim(TxtRapport(t, "LIB_ECR"));
  };

  auto& pied = r.AjouterBande(TQRBandType::rbGroupFooter, "QRBandGroupeFooter");
  // This link ties the footer to the account group, so the net amount and the lower text close
  // each letter.
  groupe.FooterBand = &pied;
  pied.Height = 8;
  EtiquetteRelance(pied, "QRLabelNetAPayer", 44, 2, 60, "Net à payer ").Font.Style = fsGras;
  TQRLabel& soldeDebit = EtiquetteRelance(pied, "QRLabelSoldeDebit", 107, 2, 27, "", taDroite);
  TQRLabel& soldeCredit = EtiquetteRelance(pied, "QRLabelSoldeCredit", 135, 2, 27, "", taDroite);
  pied.BeforePrint = [&, this](TQRCustomBand&, bool&) {
    std::string symbole = Suivi.ChoixDevise ? TRelances::TrouverCodeDevise(Suivi.ItemDevise) : std::string();
    // No code, or the code "E", prints as the euro sign; this is also the case when no currency
    // was chosen.
    if (symbole.empty() || symbole == "E") symbole = "€";
    const Currency solde = s.TotDeb - s.TotCre;
    const std::string texte = KELFormater::Nombre(solde, ktcMonnetaire) + " " + symbole;
    // A positive balance goes under Débit, a zero or negative one under Crédit, and the other
    // label is emptied. Debits of 120 against credits of 150 give -30, placed under Crédit.
    soldeDebit.Caption = solde > Currency() ? texte : "";
    soldeCredit.Caption = solde > Currency() ? "" : texte;
  };
  auto& bas = r.AjouterEnfant(pied, "ChildBandTexteBas");
  bas.Height = 5;
  // The band reads the member FTexteBas, which the group header has filled for the same account.
  Riche(bas, "WPQuickPrintTexteBas", 0, 2, 190, FTexteBas);
  // Runs after every print of the report; ApresImpression decides whether the follow-up is due.
  r.AfterPrint = [this](TQuickRep&) { ApresImpression(); };
  return r;
}

}  // namespace kel
