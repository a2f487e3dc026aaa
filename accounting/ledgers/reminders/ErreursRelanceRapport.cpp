// The print of the accounts a reminder run will not remind (see ErreursRelanceRapport.h).
#include "accounting/ledgers/reminders/ErreursRelanceRapport.h"
#include "accounting/ledgers/reminders/EtiquetteRapport.h"

#include <algorithm>
#include <memory>
#include <string>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "reports/U_QuickRep.h"

namespace kel {

// The report reads its rows through a plain pointer to the query, so both are kept in one object
// that lives as long as the print does.
struct TErreursRelanceRapport::TRapport {
  TQuickRep Rapport;
  std::unique_ptr<TKELQuery> Table;
};

TErreursRelanceRapport::TErreursRelanceRapport() = default;
// Defined here and not in the header because unique_ptr needs the complete TRapport to delete it.
TErreursRelanceRapport::~TErreursRelanceRapport() = default;

TQuickRep& TErreursRelanceRapport::QuickRep() {
  // The layout is built on the first call and reused afterwards. Filter, dates and motives are
  // read when printing starts, so they may be set or changed after this call.
  if (FRapport) return FRapport->Rapport;
  FRapport = std::make_unique<TRapport>();
  TRapport& s = *FRapport;
  TQuickRep& r = s.Rapport;
  r.Name = "QuickRepErreurs";
  r.ReportTitle = "Liste des comptes en erreur";
  // Works with the "1 = 0" condition below: a run without errors yields no rows, hence no page.
  r.PrintIfEmpty = false;
  auto& entete = r.AjouterBande(TQRBandType::rbPageHeader, "PageHeaderBand");
  entete.Height = 28;
  EtiquetteRelance(entete, "QRLabelTitre", 0, 0, 190, "Liste des comptes en erreur").Font.Taille = 14;
  TQRLabel& dates = EtiquetteRelance(entete, "QRLabelDates", 0, 8, 190);
  TQRLabel& dossier = EtiquetteRelance(entete, "QRLabelDossier", 0, 13, 190);
  EtiquetteRelance(entete, "QRLabelTitreCompte", 0, 21, 40, "Numéro de compte");
  EtiquetteRelance(entete, "QRLabelTitreIntitule", 42, 21, 80, "Intitulé");
  EtiquetteRelance(entete, "QRLabelTitreMotif", 124, 21, 66, "Motif");
  // The handlers keep references to this object, to the heap-held TRapport and to the labels, so
  // none of these may be moved or rebuilt while the report exists.
  r.BeforePrint = [this, &s, &dates, &dossier](TQuickRep& Rapport) {
    dates.Caption = "Du " + DateToStr(DateDeb) + " au " + DateToStr(DateFin);
    dossier.Caption = Format(" %s - %s", CodeDossierEnCours(), NomDossier());
    // Nothing in error, nothing printed: an empty filter must not list the whole chart of accounts.
    s.Table = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE " +
                                                      (FiltreErreurs.empty() ? std::string("1 = 0") : "(" + FiltreErreurs + ")") +
                                                      " ORDER BY CPT_CODE");
    // Set again at each print, since the line above has just replaced the query the report was
    // pointing to.
    Rapport.DataSet = s.Table.get();
  };
  TQRCustomBand& d = r.AjouterBande(TQRBandType::rbDetail, "DetailBand");
  d.Height = 5;
  // Left edges and widths repeat those of the column titles in the header; change both together.
  TQRLabel& compte = EtiquetteRelance(d, "QRLabelCompte", 0, 0.5, 40);
  TQRLabel& libelle = EtiquetteRelance(d, "QRLabelIntitule", 42, 0.5, 80);
  TQRLabel& motif = EtiquetteRelance(d, "QRLabelMotif", 124, 0.5, 66);
  d.BeforePrint = [this, &s, &compte, &libelle, &motif](TQRCustomBand&, bool&) {
    const std::string c = Trim(s.Table->FieldByName("CPT_CODE").AsString());
    compte.Caption = c;
    libelle.Caption = Trim(s.Table->FieldByName("CPT_LIB").AsString());
    // Before e-mailing there is a single possible motive. After the selection, the exact line
    // "411DUP;Tiers non renseigné" in SLErreurs gives the first motive for account 411DUP, and an
    // account without such a line is printed as entered several times.
    if (!ProvenanceEdition)
      motif.Caption = "Adresse e-mail non renseignée";
    else
      motif.Caption = std::find(SLErreurs.begin(), SLErreurs.end(), c + ";Tiers non renseigné") != SLErreurs.end()
                          ? "Tiers non renseigné"
                          : "Renseigné plusieurs fois";
  };
  PiedPageRelance(r);
  return r;
}

}  // namespace kel
