// The EDI-Paiement run's records of a sent file.
#include "edi/payment/JournalEDIPaiement.h"

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "edi/EnvoiEDITVA.h"
#include "edi/JournalEnvoisEDI.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"

namespace kel {

// An unsent file returns 0 before anything is built. Otherwise one row is filled and inserted once
// per ticked recipient, with GET_IDENT_DEST as the sole difference. The centre's key is dropped,
// so a filing to the centre alone also returns 0.
int32_t EnregistrerEnvoiEDIPaiement(const TGenerationEDIPaiement& g, const TEnvoiEDIPaiement& e) {
  if (!e.Envoye) return 0;
  TLigneJournalEDI l;
  l.CAB_CODE = e.Cabinet;
  l.DOS_CODE = e.Dossier;
  l.GET_NUM = g.NumeroDocument;
  TDateTime d = 0;
  int an = 0, mois = 0, jour = 0;
  // A DateGen that does not parse leaves the year at 0 and the row is still logged.
  if (TryStrToDate(g.DateGen, d)) DecodeDate(d, an, mois, jour);
  l.GET_MILLESIME = an;
  l.GET_ROF = g.EditRefFiscale;
  l.GET_DATE = g.DateEchange;
  l.GET_HEURE = g.DateEchange;
  l.GET_FICHIER = g.NomFicFinal;
  l.GET_TYPE_ENVOI = g.CheckBoxESSAI ? "T" : "R";
  // The row is shared, so with both recipients ticked a refund puts "R" on the centre's row too.
  l.GET_TYPE_DECL = e.RemboursementTGAP && g.CheckBoxDestDGI ? "R" : g.TDecl;
  l.GET_TYPE_EDI = "P";
  // Looked up before the inserts below, otherwise the file would find its own row and not count as
  // a first sending.
  l.GET_PREM_ENVOI = !g.CheckBoxESSAI && !ExistePremierEnvoiEDI(e.Cabinet, e.Dossier, "", g.NomFic);
  // Amounts 2 and 3 count when their bank is chosen: 1000 + 200 with a second bank, and 50 typed
  // without a third, logs 1200.
  if (g.TypGen != "RCI") {
    l.GET_MTT_TELEREGLER = g.EditMonnaieRestantDu;
    if (g.EditIntBqe2 != 0) l.GET_MTT_TELEREGLER += g.EditMonnaiePrel2;
    if (g.EditIntBqe3 != 0) l.GET_MTT_TELEREGLER += g.EditMonnaiePrel3;
  }
  TDateTime periode = 0;
  if (g.AnPer > 0 && TryEncodeDate(g.AnPer, g.MoPer, g.JoPer, periode)) l.GET_PERIODE = periode;
  l.GET_COL_CODE = e.Collaborateur;
  int32_t code = 0;
  if (g.CheckBoxDestDGI) {
    l.GET_IDENT_DEST = "DGI";
    code = InsererLigneJournalEDI(l);
  }
  if (g.CheckBoxDestOGA) {
    l.GET_IDENT_DEST = "OGA/" + e.SirenNicOGA;
    InsererLigneJournalEDI(l);
  }
  return code;
}

bool MettreAJourAcompteIS(const TGenerationEDIPaiement& g, const std::string& Cabinet, const std::string& Dossier,
                          int32_t CodeGenEDI) {
  const KELValSQL& q = KELValSQLJet::Instance();
  const std::string cle = Format("(CAB_CODE = %s) AND (DOS_CODE = %s) AND (MD_AIS_ANNEE = %d) AND (MD_AIS_MOIS = %d)",
                                 q.Texte(Cabinet), q.Texte(Dossier), g.AnPer, g.MoPer);
  {
    // An UPDATE that matches no row would pass silently, so the row is counted first to give the
    // caller a false.
    std::unique_ptr<TKELQuery> r =
        KELBdd::CreerRequete("DB_C_COMPTA", "SELECT COUNT(*) AS NB FROM MODULE_DECLARATIF_ACOMPTE_IS WHERE " + cle);
    if (r->Eof() || r->FieldByName("NB").AsInteger() == 0) return false;
  }
  // The first amount is placed here, which is why the loop appends amounts from index 1 on. Banks
  // 7 and 9 give "7§name;9§name" beside two amounts in the same order.
  std::string banques, montants = CurrToStr(g.EditMonnaieRestantDu);
  const std::pair<int32_t, Currency> comptes[] = {
      {g.EditIntBqe1, g.EditMonnaieRestantDu}, {g.EditIntBqe2, g.EditMonnaiePrel2}, {g.EditIntBqe3, g.EditMonnaiePrel3}};
  for (size_t i = 0; i < 3; ++i) {
    if (comptes[i].first == 0) continue;
    banques += (banques.empty() ? "" : ";") + std::to_string(comptes[i].first) + "§" + LibelleBanque(comptes[i].first);
    if (i > 0) montants += ";" + CurrToStr(comptes[i].second);
  }
  KELBdd::ExecuterSQL("DB_C_COMPTA", "UPDATE MODULE_DECLARATIF_ACOMPTE_IS SET MD_AIS_ENVOYE = " +
                                         q.Texte(std::to_string(CodeGenEDI)) + ", MD_AIS_BANQUE = " + q.Texte(banques) +
                                         ", MD_AIS_MT_PRELEVEMENT = " + q.Texte(montants) + " WHERE " + cle);
  return true;
}

}  // namespace kel
