// The refresh of the member list from the commons, with each member's figures taken from its own dossier: the
// parent closed, the member opened in its place and the booklet's groupings run on its accounts, the parent
// opened again whatever happens.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "booklet/engine/U_Generation.h"
#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "dossier/CreationTableBalArc.h"
#include "dossier/OuvertureDossier.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "yearend/corporatetax/group/GestSocMembres.h"
#include "yearend/corporatetax/group/GestSocMembresInterne.h"

namespace kel {

using namespace groupeis;

namespace {

using TLignes = std::vector<std::string>;

// A grouping's amount rounded to the currency unit, half away from zero, as the members' figures take it.
Currency ArrondiUnite(Currency N) { return Currency::DepuisEntier(KELFormater::Arrondi(N)); }

// The member's periods: its current exercise up to the group's closing date, then its four previous exercises.
TPeriodes PeriodesMembre(TDateTime DateFinGroupes) {
  // The periods come from whichever dossier is open when this runs, since no dossier is passed in.
  // It must therefore be called with the member open, as Regrouper is from inside DansMembre.
  TPeriodes p{};
  // The current period ends on the group's closing date and not on the member's own, so a member
  // closing on another date is still measured up to the group's.
  p[0] = TPeriode::Create(DebutExerciceNMoins(0), DateFinGroupes);
  for (int i = 1; i <= 4; ++i) p[static_cast<size_t>(i)] = TPeriode::Create(DebutExerciceNMoins(i), FinExerciceNMoins(i));
  return p;
}

// One grouping run on the open dossier into result table Table of DB_TEMP: (code, text, amount of N) of each
// computed grouping. The engine's errors join Erreurs.
struct TLigneRegroupement {
  std::string Code, Texte;
  Currency N;
};
// Runs the engine, then reads its result table back in full, so the caller holds plain rows that
// stay usable once the dossier is closed. Engine errors are appended to Erreurs and not thrown, so
// a caller cannot tell from the result alone that some occurred.
std::vector<TLigneRegroupement> Regrouper(const std::string& Table, const TLignes& Codes, TDateTime DateFin, int32_t Millesime,
                                          std::vector<std::string>& Erreurs) {
  TGenerationES es(false);
  es.FNomTable = Table;
  if (es.CreationTableBalArc() != nullptr) es.CreationTableBalArc()->Equilibrer = true;
  es.SetPeriodes(PeriodesMembre(DateFin));
  // Zero means no year is imposed and the engine keeps its own FMillesime.
  if (Millesime != 0) es.FMillesime = Millesime;
  for (const std::string& c : Codes) es.FListeRegroup.push_back(c);
  es.Executer();
  if (!es.Annuler())
    for (const std::string& e : es.FListeErreurs) Erreurs.push_back(e);
  std::vector<TLigneRegroupement> lignes;
  // Without a result table the answer is an empty list, which the callers' loops simply pass over.
  if (!KELBdd::ExisteTable("DB_TEMP", Table)) return lignes;
  std::unique_ptr<TKELQuery> q = Requete("DB_TEMP", "SELECT REG_CODE, TEXTE, N FROM " + Table);
  for (; !q->Eof(); q->Next()) lignes.push_back({Chaine(*q, "REG_CODE"), Chaine(*q, "TEXTE"), Montant(*q, "N")});
  return lignes;
}

// CA and CB are not requested as BIC_2058ERF_ codes because PERTE_FISCALE and BENEFICE_FISCAL
// already stand for them, and LigneER maps those two back. CI is requested up to 2016 only: a
// Millesime of 2016 keeps BIC_2058ERF_CI, 2017 drops it.
TLignes CodesER(int32_t Millesime) {
  TLignes codes = {"PERTE_FISCALE", "BENEFICE_FISCAL"};
  for (const std::string& l : TCatalogueGroupeIS::LignesER()) {
    if (l == "CA" || l == "CB" || (l == "CI" && Millesime > 2016)) continue;
    codes.push_back("BIC_2058ERF_" + l);
  }
  return codes;
}

// The prefix is 11 characters long, and the readers of these results strip it with substr(11).
// Changing it here means changing both of those places.
TLignes CodesES() {
  TLignes codes;
  for (const std::string& l : TCatalogueGroupeIS::LignesES()) codes.push_back("BIC_2058ES_" + l);
  return codes;
}

// The line of an ER grouping code ("BENEFICE_FISCAL" is CA, "PERTE_FISCALE" CB), empty for another code.
std::string LigneER(const std::string& Code) {
  if (Code == "BENEFICE_FISCAL") return "CA";
  if (Code == "PERTE_FISCALE") return "CB";
  const std::string prefixe = "BIC_2058ERF_";
  // rfind with position 0 is a starts-with test: BIC_2058ERF_XX gives XX, while a code with the
  // prefix further inside gives an empty string and is skipped by the caller.
  return Code.rfind(prefixe, 0) == 0 ? Code.substr(prefixe.size()) : std::string();
}

}  // namespace

void TGestSocMembres::ReouvrirMere() {
  OuvrirDossierGeneral(FSocMere, AppliEnCours(), false, false, true, true, false);
}

// Runs Lire with the member's dossier open in place of the parent's. False means the member did
// not open: the reason is in Erreurs, the parent is open again and Lire never ran. True means Lire
// finished. An exception from Lire is passed on after the parent is reopened. Lire should only
// collect results; writes to the parent's own database belong after the call.
bool TGestSocMembres::DansMembre(const std::string& Dossier, const std::function<void()>& Lire) {
  FermerDossierGeneral(AppliEnCours(), false);
  try {
    OuvrirDossierGeneral(Dossier, AppliEnCours(), false, false, true, true, false);
  } catch (const std::exception& e) {
    Erreurs.push_back(e.what());
    ReouvrirMere();
    return false;
  }
  try {
    Lire();
    // The close sits inside the try so that a failure while closing the member also leads to the
    // parent being reopened.
    FermerDossierGeneral(AppliEnCours(), false);
  } catch (...) {
    try {
      FermerDossierGeneral(AppliEnCours(), false);
    } catch (...) {
      // The member's failure is the one reported.
    }
    ReouvrirMere();
    // The inner handler has ended by now, so this rethrows the first exception and not the one
    // from the second close.
    throw;
  }
  ReouvrirMere();
  return true;
}

// Works on the member described by FSocFille, SocieteSortie and FinExFille, which the caller sets
// first. EstSaisi leaves the member's CVAE_CA_REFE out of Tot_CVAE_CA_REFE. That total grows from
// call to call, so a full pass must zero it beforehand.
void TGestSocMembres::RecupererDonneesMembre(int32_t LsmCode, bool EstSaisi) {
  FModeModif = true;
  // Cleared before any early return, so a member with no dossier or one that will not open does
  // not inherit the previous member's ER_2058TS.
  ER_2058TS = TFigures2058TS{};
  const std::string nom = Trim(NomDossierCode(CodeCabinetEnCours(), FSocFille));
  if (KELBdd::CompterNbEnregRequete(Commun, "SELECT DOS_CODE FROM DOSSIER WHERE CAB_CODE = " + Lit(CodeCabinetEnCours()) +
                                                " AND DOS_CODE = " + Lit(FSocFille)) == 0) {
    Erreurs.push_back(Format("Liasse non réalisée pour la société \"%s\"", nom.empty() ? FSocFille : nom));
    return;
  }
  // Erreurs also carries progress messages such as this one, so a list that is not empty does not
  // mean that something failed.
  Erreurs.push_back(Format("Données récupérées pour la société \"%s\"", nom));
  if (TexteAttente) TexteAttente(UniquementGestionCVAE ? "CVAE" : "Tableau 2058 TS");

  const std::string mere = FSocMere, fille = FSocFille;
  int32_t lsmMembre = LsmCode;
  // Filled while the member is open and written once the parent is back, because DETAIL_SOC_MEMBRE
  // is in the parent's database.
  std::vector<TLigneRegroupement> credits;
  // A member that does not open gives no figures; the others go on.
  if (!DansMembre(fille, [&] {
      if (UniquementGestionCVAE) {
        if (!EstSaisi)
          for (const TLigneRegroupement& l : Regrouper("TMP_SOC_MEMBRES_2059E_" + fille, {"CVAE_CA_REFE"}, DateFinGroupes, 0, Erreurs))
            if (l.Code == "CVAE_CA_REFE") Tot_CVAE_CA_REFE += l.N;
      } else {
        TTotauxMembre& totaux = kbmMemTableTot2058ER[fille];
        // The entry is replaced, not added to, so refreshing the same member twice does not double
        // its lines.
        totaux = TTotauxMembre{};
        // A member leaving the group gives ER and ES lines only if its exercise closes on the same
        // date as the parent's. A member that stays always gives its ER lines.
        if (!SocieteSortie || FinExFille == FinExMere) {
          Currency benefice, deficit;
          TSommeLignes s;
          for (const TLigneRegroupement& l : Regrouper("TMP_SOC_MEMBRES_ER_" + fille, CodesER(FMillesimeGroupe), DateFinGroupes, 0, Erreurs)) {
            const std::string ligne = LigneER(l.Code);
            if (ligne.empty()) continue;
            const bool resultat = std::find(TCatalogueGroupeIS::BeneficeER().begin(), TCatalogueGroupeIS::BeneficeER().end(), ligne) !=
                                      TCatalogueGroupeIS::BeneficeER().end() ||
                                  std::find(TCatalogueGroupeIS::DeficitER().begin(), TCatalogueGroupeIS::DeficitER().end(), ligne) !=
                                      TCatalogueGroupeIS::DeficitER().end();
            // A zero result line gets no entry in the totals, whereas the other lines are stored
            // even at zero.
            if (resultat && l.N == Currency()) continue;
            totaux.ER[ligne] = l.N;
            s[ligne] += l.N;
          }
          benefice = SommeLignes(s, TCatalogueGroupeIS::BeneficeER());
          deficit = SommeLignes(s, TCatalogueGroupeIS::DeficitER());
          // Profit and loss are netted so that only one side remains: 100 against 30 gives a
          // profit of 70 and no loss, 50 against 80 gives a loss of 30 and no profit, and equal
          // amounts give zero on both.
          if (benefice >= deficit) {
            benefice -= deficit;
            deficit = Currency();
          } else {
            deficit -= benefice;
            benefice = Currency();
          }
          ER_2058TS.Benefice = benefice;
          ER_2058TS.Deficit = deficit;
          // Gains less losses, so the figure can be negative: 300 of gains and 500 of losses give
          // -200. PV15 and PV0 are formed the same way.
          ER_2058TS.PV19 = SommeLignes(s, TCatalogueGroupeIS::PV19()) - SommeLignes(s, TCatalogueGroupeIS::MV19());
          ER_2058TS.Autres19 = SommeLignes(s, TCatalogueGroupeIS::Autres19());
          ER_2058TS.PV15 = SommeLignes(s, TCatalogueGroupeIS::PV15()) - SommeLignes(s, TCatalogueGroupeIS::MV15());
          ER_2058TS.PV0 = SommeLignes(s, TCatalogueGroupeIS::PV0()) - SommeLignes(s, TCatalogueGroupeIS::MV0());
          if (SocieteSortie) {
            const std::vector<TLigneRegroupement> es = Regrouper("TMP_SOC_MEMBRES_ES_" + fille, CodesES(), DateFinGroupes, 0, Erreurs);
            for (const TLigneRegroupement& l : es)
              if (l.Code.rfind("BIC_2058ES_", 0) == 0) totaux.ES[l.Code.substr(11)] += ArrondiUnite(l.N);
          }
        }
        // Recorded once per member, whatever its closing date. ActualiserListeMembres reads this
        // list at its end to set LSM_CESSEE_MEMBRE.
        if (SocieteSortie && std::find(SLSocSorties.begin(), SLSocSorties.end(), fille) == SLSocSorties.end()) SLSocSorties.push_back(fille);
        CA_SOCIETE = Currency();
        for (const TLigneRegroupement& l : Regrouper("TMP_SOC_MEMBRES_CHIFFRE_AFFAIRES_" + fille, {"CA"}, DateFinGroupes, 0, Erreurs))
          if (l.Code == "CA") CA_SOCIETE += l.N;
        if (!EstSaisi)
          for (const TLigneRegroupement& l : Regrouper("TMP_SOC_MEMBRES_2059E_" + fille, {"CVAE_CA_REFE"}, DateFinGroupes, 0, Erreurs))
            if (l.Code == "CVAE_CA_REFE") Tot_CVAE_CA_REFE += l.N;
        for (const TLigneRegroupement& l : Regrouper("TMP_SOC_MEMBRES_CREDIT_IMPOT_" + fille, {"2079CICE_TOTQPENT", "2079CICE_CIMU"},
                                                     DateFinGroupes, FMillesimeGroupe, Erreurs)) {
          // The grouping still runs for a leaving member, so its errors are reported, but its
          // amounts do not enter the CICE totals.
          if (SocieteSortie) break;
          if (l.Code == "2079CICE_TOTQPENT") CICE_TOTAL7 += l.N;
          if (l.Code == "2079CICE_CIMU") CICE_TOTAL8 += l.N;
        }
        if (!SocieteSortie) {
          TLignes codes;
          for (const char* famille : {"RCI_DIS_", "RCI_OBL_"})
            for (int nn = 1; nn <= 10; ++nn) {
              // The two formats give 40 codes: RCI_DIS_101 to RCI_DIS_110, RCI_DIS_301 to
              // RCI_DIS_310, and the same for RCI_OBL_.
              codes.push_back(Format("%s1%.2d", famille, nn));
              codes.push_back(Format("%s3%.2d", famille, nn));
            }
          // This run reuses the table name of the CICE run, whose rows have already been read and
          // summed.
          credits = Regrouper("TMP_SOC_MEMBRES_CREDIT_IMPOT_" + fille, codes, DateFinGroupes, 0, Erreurs);
        }
      }
      }))
    return;

  // The research-credit detail goes to the parent, which is open again: its own database, no second alias.
  if (UniquementGestionCVAE || SocieteSortie) return;
  // The parent's row is the one given by LsmCode. Any other member is looked up by its dossier
  // code, and nothing is written if it has no row.
  if (fille != mere) {
    std::unique_ptr<TKELQuery> q = Requete(Compta, "SELECT LSM_CODE FROM LISTE_SOCIETE_MEMBRE WHERE DOS_CODE = " + Lit(fille));
    if (q->Eof()) return;
    lsmMembre = Entier(*q, "LSM_CODE");
  }
  // The old detail is deleted and the new rows inserted under one transaction, validated only
  // after the last insert.
  TTransactionEcriture transaction(KELBdd::ObtenirBase(Compta));
  KELBdd::ExecuterSQL(Compta, Format("DELETE FROM DETAIL_SOC_MEMBRE WHERE LSM_CODE = %d AND (REG_CODE LIKE %s OR REG_CODE LIKE %s OR "
                                     "REG_CODE LIKE %s)",
                                     lsmMembre, Lit("RCI_DIS_%"), Lit("RCI_OBL_%"), Lit("2069_FILLE%")));
  for (const TLigneRegroupement& l : credits) {
    if (l.Code.rfind("RCI_DIS_", 0) != 0 && l.Code.rfind("RCI_OBL_", 0) != 0) continue;
    // Each amount is rounded by itself before being stored: 12.50 becomes 13 and -12.50 becomes
    // -13.
    KELBdd::ExecuterSQL(Compta, Format("INSERT INTO DETAIL_SOC_MEMBRE (LSM_CODE, REG_CODE, DSM_LIBELLE, DSM_VALEUR) VALUES (%d, %s, %s, %s)",
                                       lsmMembre, Lit(l.Code), Lit(l.Texte), KELValSQL::Monnaie(ArrondiUnite(l.N))));
  }
  transaction.Valider();
}

// Adds the member's ES lines to its totals when Signe is positive and subtracts them otherwise,
// zero included. Amounts are rounded before the sign is applied, so a +1 call followed by a -1
// call on unchanged accounts cancels out exactly. If the member does not open, the totals stay as
// they were.
void TGestSocMembres::AppliquerSortieMembre(const std::string& Dossier, int Signe) {
  std::vector<TLigneRegroupement> es;
  if (!DansMembre(Dossier, [&] { es = Regrouper("TMP_SOC_MEMBRES_ES_" + Dossier, CodesES(), DateFinGroupes, 0, Erreurs); }))
    return;
  TTotauxMembre& totaux = kbmMemTableTot2058ER[Dossier];
  for (const TLigneRegroupement& l : es)
    if (l.Code.rfind("BIC_2058ES_", 0) == 0 && l.N != Currency())
      totaux.ES[l.Code.substr(11)] += Signe > 0 ? ArrondiUnite(l.N) : -ArrondiUnite(l.N);
}

// Works in three passes: the rows of LISTE_SOCIETE_MEMBRE are aligned with the commons, then each
// member's figures are taken from its dossier, then the departure flags are written. In CVAE-only
// mode it stops after the second pass, having written no figures to the rows.
void TGestSocMembres::ActualiserListeMembres() {
  FModeModif = true;
  LireIdentiteMere();
  RazTotauxER();
  RazTotauxES();
  Tot_CVAE_CA_REFE = Currency();
  struct TDossierGroupe {
    std::string Code;
    bool Sortie = false;
    TDateTime Fin = 0;
  };
  // The dossiers are collected first and the query released at the end of the block, because the
  // next pass closes and reopens dossiers for each member.
  std::vector<TDossierGroupe> dossiers;
  {
    // The parent is taken whatever its dates; a member is taken only if its current exercise
    // starts no later than NP1.Fin.
    std::unique_ptr<TKELQuery> q =
        Requete(Commun, "SELECT * FROM DOSSIER WHERE CAB_CODE = " + Lit(CodeCabinetEnCours()) + " AND (DOS_CODE = " + Lit(FSocMere) +
                            " OR (DOS_GRP_MERE = " + Lit(FSocMere) + " AND DOS_DEB_EX0 <= " + KELValSQLJet::Instance().DateHeure(NP1.Fin) +
                            ")) ORDER BY DOS_CODE");
    for (; !q->Eof(); q->Next()) {
      const std::string code = Chaine(*q, "DOS_CODE");
      const std::string tri = CleTriMembre(code, FSocMere);
      const std::string rs = Trim(Chaine(*q, "DOS_RS") + " " + Chaine(*q, "DOS_PRENOM"));
      const std::string statut = Chaine(*q, "STA_CODE");
      std::string libStatut;
      {
        std::unique_ptr<TKELQuery> s = Requete(Commun, "SELECT STA_LIB FROM STATUT WHERE STA_CODE = " + Lit(statut));
        if (!s->Eof()) libStatut = Chaine(*s, "STA_LIB");
      }
      const std::string valeurs =
          Format("DOS_RS = %s, STA_CODE = %s, LSM_STA_LIB = %s, LSM_NUM_VOIE = %s, LSM_NAT_VOIE = %s, LSM_HAMEAU = %s, LSM_CPLT = %s, "
                 "LSM_POSTAL = %s, LSM_BUREAU = %s, LSM_PAYS = %s, DOS_SIREN = %s, DOS_NIC = %s, LSM_NON_INTEGRE_FISC = %s",
                 Lit(rs), Lit(statut), Lit(libStatut), Lit(Chaine(*q, "DOS_NUM_VOIE")), Lit(Chaine(*q, "DOS_NAT_VOIE")),
                 Lit(Chaine(*q, "DOS_HAMEAU")), Lit(Chaine(*q, "DOS_CPLT")), Lit(Chaine(*q, "DOS_POSTAL")), Lit(Chaine(*q, "DOS_BUREAU")),
                 Lit(Chaine(*q, "DOS_PAYS")), Lit(Chaine(*q, "DOS_SIREN")), Lit(Chaine(*q, "DOS_NIC")),
                 LitBool(Booleen(*q, "DOS_GRP_NON_INTEGRE_FISC")));
      const std::string cle = " WHERE LSM_TRI = " + Lit(tri) + " AND DOS_CODE = " + Lit(code);
      // A missing row is created with its two key columns only, so new and existing rows both get
      // their values from the same UPDATE.
      if (KELBdd::CompterNbEnregRequete(Compta, "SELECT LSM_CODE FROM LISTE_SOCIETE_MEMBRE" + cle) == 0)
        KELBdd::ExecuterSQL(Compta, "INSERT INTO LISTE_SOCIETE_MEMBRE (DOS_CODE, LSM_TRI) VALUES (" + Lit(code) + ", " + Lit(tri) + ")");
      KELBdd::ExecuterSQL(Compta, "UPDATE LISTE_SOCIETE_MEMBRE SET " + valeurs + cle);
      // Only a blank legal form receives the default, so one already entered is kept. NULL needs
      // its own test because comparing it with an empty string is never true in SQL.
      KELBdd::ExecuterSQL(Compta, "UPDATE LISTE_SOCIETE_MEMBRE SET LSM_FORM_JURIDIQUE = " + Lit("AUTR") + cle +
                                      " AND (LSM_FORM_JURIDIQUE IS NULL OR TRIM(LSM_FORM_JURIDIQUE) = '')");
      dossiers.push_back({code, Booleen(*q, "DOS_GRP_SORTIE"), q->FieldByName("DOS_FIN_EX0").AsDateTime()});
    }
  }
  for (const TDossierGroupe& d : dossiers) {
    // These three fields are the input of RecupererDonneesMembre and must be set before it is
    // called.
    FSocFille = d.Code;
    SocieteSortie = d.Sortie;
    FinExFille = d.Fin;
    const std::string cle = " WHERE LSM_TRI = " + Lit(CleTriMembre(d.Code, FSocMere)) + " AND DOS_CODE = " + Lit(d.Code);
    // Reads the row afresh at each call. A missing row throws, which ends the whole refresh and
    // not just this member.
    const auto ligne = [&] {
      std::unique_ptr<TKELQuery> q = Requete(Compta, "SELECT LSM_CODE, LSM_NON_INTEGRE_FISC FROM LISTE_SOCIETE_MEMBRE" + cle);
      if (q->Eof()) throw EGestion(Format("Société \"%s\" non trouvée !", d.Code));
      return std::make_pair(Entier(*q, "LSM_CODE"), Booleen(*q, "LSM_NON_INTEGRE_FISC"));
    };
    RecupererDonneesMembre(ligne().first, false);
    if (UniquementGestionCVAE) continue;
    const auto [lsm, nonIntegre] = ligne();
    // The member's dossier has been read by this point, but its row receives no figures.
    if (nonIntegre) continue;
    const auto m = [](Currency c) { return KELValSQL::Monnaie(c); };
    // The values are matched to the columns by position and all go in as text, so a swapped pair
    // would compile and store wrong figures unnoticed.
    KELBdd::ExecuterSQL(Compta, Format("UPDATE LISTE_SOCIETE_MEMBRE SET LSM_BENEFICE_2058TS = %s, LSM_DEFICIT_2058TS = %s, "
                                       "LSM_PM_VALUES_0_8_2058TS = %s, LSM_PM_VALUES_165_2058TS = %s, LSM_PM_VALUES_AUTRES_165_2058TS = %s, "
                                       "LSM_PM_VALUES_2058TS = %s, LSM_CA_2058RG = %s WHERE LSM_CODE = %d",
                                       m(ER_2058TS.Benefice), m(ER_2058TS.Deficit), m(ER_2058TS.PV0), m(ER_2058TS.PV19),
                                       m(ER_2058TS.Autres19), m(ER_2058TS.PV15), m(CA_SOCIETE), lsm));
  }
  if (UniquementGestionCVAE) return;
  std::vector<std::pair<int32_t, std::string>> lignes;
  {
    // A NULL flag counts as integrated here, so rows where it was never filled are included.
    std::unique_ptr<TKELQuery> q = Requete(Compta, "SELECT LSM_CODE, DOS_CODE FROM LISTE_SOCIETE_MEMBRE WHERE LSM_NON_INTEGRE_FISC = " +
                                                       LitBool(false) + " OR LSM_NON_INTEGRE_FISC IS NULL ORDER BY LSM_CODE");
    for (; !q->Eof(); q->Next()) lignes.emplace_back(Entier(*q, "LSM_CODE"), Chaine(*q, "DOS_CODE"));
  }
  for (const auto& [lsm, code] : lignes) {
    if (code != CodeMembreSaisi) {
      // The flag is written for departed and remaining members alike, so an old value does not
      // linger.
      const bool sortie = std::find(SLSocSorties.begin(), SLSocSorties.end(), code) != SLSocSorties.end();
      KELBdd::ExecuterSQL(Compta, Format("UPDATE LISTE_SOCIETE_MEMBRE SET LSM_CESSEE_MEMBRE = %s WHERE LSM_CODE = %d", LitBool(sortie), lsm));
    } else {
      PreRemplirIdentites(lsm);
    }
  }
}

}  // namespace kel
