// The switch of the open dossier to the 2025 chart of accounts (see DossierNPC.h).
#include "accounting/DossierNPC.h"

#include <memory>
#include <utility>
#include <vector>

#include "accounting/PlanComptable.h"
#include "assets/database/DataModuleBDDImmo.h"
#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/LogActionsUtilisateurs.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELNombres.h"
#include "foundation/KELValSQL.h"
#include "ui/TAttente.h"

namespace kel {

namespace {

const KELValSQL& SQLNPC() { return KELValSQLJet::Instance(); }

const char* const LibelleImmoCedees = "Valeurs comptables des immo. inc. corp. cédées";

TDateTime DebutNPC() { return EncodeDate(2025, 1, 1); }

bool UtiliseNPCAvant2025() {
  // A missing column or a null flag counts as not set, so a dossier whose settings lack
  // PAR_UTIL_NPC gets false.
  const TField* champ = TableContexte(TablesDossier().PARAMETRE).FindField("PAR_UTIL_NPC");
  return champ != nullptr && !champ->IsNull() && TexteDrapeauVrai(champ->AsString());
}

// The one row of TableEXTRA_COMPTABLE for the code and month, made current; false when there is none.
bool TrouverExtraComptable(TKELTable& Table, int32_t Mois) {
  // The values are given as code then month, so the table's current index has to begin with those
  // two columns in that order. Month 0 is the row from which MemoriserApplicationNPC fills months
  // 1 to 12.
  return Table.FindKey({Variant(std::string(CodeExtraComptableNPC)), Variant(Mois)});
}

}  // namespace

// ---- Switch ------------------------------------------------------------------------------------------------------

TDossierNPC::TDossierNPC() : FAttente(std::make_unique<TAttente>("AttenteActiverDossierNPC")) {}

// Defined here, where ui/TAttente.h is included, because the unique_ptr needs the complete type to
// delete its window.
TDossierNPC::~TDossierNPC() = default;

void TDossierNPC::Activer() {
  FAttente->SetTitre("Patientez...");
  FAttente->SetTexte("Traitement en cours...");
  // The work is attached before Executer is called. The callback holds this, so the object must
  // live until the window has finished with it.
  FAttente->SurTraitement = [this](TAttente*) { Traiter(); };
  FAttente->Executer();
}

// Swaps the first Longueur characters for Racine, which may be of another length, then lets
// CompleterZerosCompte complete the code. "46712000" with "4677" and 4 keeps "2000" and gives
// "46772000"; "675100" with "652" and 4 keeps "00" and hands over "65200". A code no longer than
// Longueur becomes the bare root before completion, and a blank one comes back empty, which
// callers take as nothing to replace.
std::string TDossierNPC::CompteRemplace(const std::string& Compte, const std::string& Racine, size_t Longueur) {
  const std::string code = Trim(Compte);
  if (code.empty()) return code;
  // Only the leading root moves: the rest of the number stays what it was.
  const std::string suite = code.size() > Longueur ? code.substr(Longueur) : std::string();
  return CompleterZerosCompte(Racine + suite);
}

void TDossierNPC::CreerCompteSiAbsent(const std::string& Compte, const std::string& Libelle) {
  // The set holds the codes inserted during this run, so several rows moved to one account insert
  // it once without relying on the count below to see the new row. A code already in COMPTE is not
  // put in the set and is counted again at the next call.
  if (FComptesCrees.count(Compte) > 0) return;
  if (KELBdd::CompterNbEnregRequete("DB_D_COMPTA", "SELECT CPT_CODE FROM COMPTE WHERE CPT_CODE = " +
                                                       SQLNPC().Texte(Compte)) > 0)
    return;
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO COMPTE (CPT_CODE, CPT_CATEG, CPT_ACT, CPT_LIB) VALUES (" +
                                         SQLNPC().Texte(Compte) + ", \"G\", \"O\", " + SQLNPC().Texte(Libelle) + ")");
  FComptesCrees.insert(Compte);
}

// Moves the account held in Champ to the new root for each row Requete returns. Requete must
// select both Cle and Champ, and Cle must identify the row in Table, since the UPDATE finds it by
// that value alone. The account itself is created in the accounting database, whatever Alias is,
// which is why Traiter keeps a block open there around this work.
void TDossierNPC::Remplacer(const std::string& Alias, const std::string& Requete, const std::string& Table,
                            const std::string& Champ, const std::string& Cle, const std::string& Racine,
                            size_t Longueur, const std::string& Libelle) {
  struct TLigne {
    std::string Cle;
    std::string Compte;
  };
  // The rows are copied and the query closed before the first UPDATE, so the reading is not
  // disturbed by changes to the table it runs on.
  std::vector<TLigne> lignes;
  {
    std::unique_ptr<TKELQuery> lues = KELBdd::CreerRequete(Alias, Requete);
    for (lues->First(); !lues->Eof(); lues->Next()) {
      const TField& cle = lues->FieldByName(Cle);
      // The key is turned into a literal according to its field type while the field is at hand;
      // it then goes into the WHERE as it is.
      lignes.push_back({SQLNPC().Valeur(cle.AsString(), cle.DataType()), lues->FieldByName(Champ).AsString()});
    }
  }
  for (const TLigne& l : lignes) {
    const std::string compte = CompteRemplace(l.Compte, Racine, Longueur);
    if (compte.empty()) continue;
    // The account is created before the row that will name it, so a stop between the two leaves an
    // unused account and not a reference to a missing one.
    if (!Libelle.empty()) CreerCompteSiAbsent(compte, Libelle);
    KELBdd::ExecuterSQL(Alias, Format("UPDATE %s SET %s = %s WHERE %s = %s", Table.c_str(), Champ.c_str(),
                                      SQLNPC().Texte(compte).c_str(), Cle.c_str(), l.Cle.c_str()));
  }
}

namespace {

// A write block ended on the way out whatever happens, so that the statements already sent or buffered are
// kept: a switch stopped midway leaves what it did in every database, each account it named with its row.
// The end's own error on the way out of a failure is dropped: the caller receives the failure that stopped it.
class TBlocTermine {
public:
  explicit TBlocTermine(TBlocEcriture Bloc) : FBloc(std::move(Bloc)) {}
  // After a normal run the end has already been asked for by Terminer, where its error reaches the
  // caller, and is asked for again here. On an exception this is the one call. Nothing may leave a
  // destructor during unwinding, as the program would be terminated, hence the empty catch.
  ~TBlocTermine() {
    try {
      FBloc.Terminer();
    } catch (...) {
    }
  }
  TBlocTermine(const TBlocTermine&) = delete;
  TBlocTermine& operator=(const TBlocTermine&) = delete;
  void Terminer() { FBloc.Terminer(); }

private:
  TBlocEcriture FBloc;
};

}  // namespace

void TDossierNPC::Traiter() {
  // Forgets the accounts of an earlier run, whose rows may have been removed since.
  FComptesCrees.clear();
  // Opened first and ended last: both modules below create accounts in this database while their
  // own blocks are open.
  TBlocTermine blocCompta(TBlocEcriture::SurBase(DataModuleBDDCompta().DatabaseD_COMPTA(), true));
  // The match is on the whole value, so "648" becomes "6480" while "6481" or an already converted
  // "6480" is left alone.
  KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE COMPTE SET CPT_ASSIMILE = \"6480\" WHERE CPT_ASSIMILE = \"648\"");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE COMPTE SET CPT_ASSIMILE = \"6490\" WHERE CPT_ASSIMILE = \"649\"");
  if (AppliEnCours().count(aORI) > 0) TraiterRevision();
  if (AppliEnCours().count(aImmo) > 0) TraiterImmo();
  blocCompta.Terminer();
}

void TDossierNPC::TraiterRevision() {
  const char* const alias = "DB_D_REVISION";
  {
    TBlocTermine bloc(TBlocEcriture::SurBase(DataModuleBDDGuideRev().DatabaseD_REVISION(), true));
    // Each entry pairs a table with its columns to set. The statements built from it have no
    // WHERE, so they reach every row of the table.
    const std::pair<const char*, std::vector<const char*>> vides[] = {
        {"VMP_PARAM", {"VP_PRODUIT", "VP_CHARGE"}},
        {"EMPRUNT_PARAM_COMPTE",
         {"EPC_INT_ETAB_CREDIT", "EPC_INT_ETAB_AUTRE", "EPC_ASSUR_ETAB_CREDIT", "EPC_ASSUR_ETAB_AUTRE",
          "EPC_COM_ETAB_CREDIT", "EPC_COM_ETAB_AUTRE"}},
        {"PROVCP_CPT", {"PROVCP_CF_2"}},
        {"REM_A_PAYER_CPT", {"REM_CF_2"}},
        {"RTTCOMP_CPT", {"RTTCOMP_CF_2"}},
        {"TVTS_PARAM", {"TVTS_PARAM_APAYER", "TVTS_RAC_APAYER"}},
        {"TF_PARAM", {"TFP_CHG_PAY"}},
        {"TGAP_PARAM", {"TGAP_PARAM_APAYER", "TGAP_RAC_APAYER"}},
        {"TVVI_PARAM", {"TVVI_PARAM_APAYER"}},
        {"CHARGE_PARAM_COMPTE", {"CPC_PAR"}},
        {"CET_PARAM", {"CET_PARAM_PROD_RECEV", "CET_PARAM_CHARGE_A_PAYER", "CET_PARAM_DEGREV_IMPOT"}},
        {"TIC_PARAM", {"TIC_PARAM_CPT_CHARGE_APAYER"}},
        {"FRAISFI_PARAM", {"FRAISFI_BANQ_RAC"}},
        {"SUB_PARAM_COMPTE", {"SPC_QUOTE_PART"}},
    };
    for (const auto& [table, colonnes] : vides) {
      std::string affectations;
      for (const char* c : colonnes) affectations += (affectations.empty() ? "" : ", ") + std::string(c) + " = \"\"";
      KELBdd::ExecuterSQL(alias, Format("UPDATE %s SET %s", table, affectations.c_str()));
    }
    const std::string charges = "Divers comptes débiteur et produits à recevoir";
    const std::string etat = "Etat-Ch. à payer-Prod.à recev.";
    // The restriction to mode 3 leaves the other rows of the table with their account. The length
    // of 4 means that "46712000" becomes "46772000".
    Remplacer(alias, "SELECT CCA_CODE, CCA_CPT_REGUL FROM CHARGE_CONSTATE_AVANCE WHERE (CCA_MODE = 3)",
              "CHARGE_CONSTATE_AVANCE", "CCA_CPT_REGUL", "CCA_CODE", "4677", 4, charges);
    Remplacer(alias, "SELECT CPV_CODE, CPV_CPT_DEB_N FROM CET_PLAF_VA", "CET_PLAF_VA", "CPV_CPT_DEB_N", "CPV_CODE",
              "4482", 4, etat);
    Remplacer(alias, "SELECT CRA_CODE, CRA_CPT_DEB_N FROM CET_REDUC_ACT", "CET_REDUC_ACT", "CRA_CPT_DEB_N",
              "CRA_CODE", "4482", 4, etat);
    // Three characters move here instead of four: "777100" becomes "747100".
    Remplacer(alias, "SELECT SUB_CODE, CPT_PRODUIT FROM SUB_EQUIP", "SUB_EQUIP", "CPT_PRODUIT", "SUB_CODE", "747", 3,
              "Quote-part des subv. d\u2019inv. virée au résultat");
    bloc.Terminer();
  }
  // Comes after the block has ended, so that the tables are read again with the statements
  // written.
  DataModuleBDDGuideRev().RafraichirLesTables();
}

void TDossierNPC::TraiterImmo() {
  const char* const alias = "DB_D_IMMO";
  const std::string plan = PlanReferenceDossier();
  // The dossier's reference chart chooses the root for tangible and intangible disposals: "652"
  // for AES, ASS and CE, "657" for any other. It serves both the settings and the assets below.
  const std::string racine = plan == "AES" || plan == "ASS" || plan == "CE" ? "652" : "657";
  try {
    TBlocTermine bloc(TBlocEcriture::SurBase(DataModuleBDDImmo().DatabaseD_IMMO(), true));
    // The one-row parameters: no key, each column updated where it holds the old account.
    struct TParam {
      const char* Champ;
      std::string Racine;
      size_t Longueur;
    };
    // With no key to aim at, the old value serves as the condition: PA_CI at "675100" under root
    // "657" gives an UPDATE to "657100" where PA_CI = "675100". The old text is used untrimmed
    // there so that it matches what is stored. The statements wait in this list until the reading
    // query is closed.
    std::vector<std::string> params;
    {
      std::unique_ptr<TKELQuery> lus = KELBdd::CreerRequete(alias, "SELECT PA_CI, PA_CC, PA_CF FROM PARAMS");
      for (lus->First(); !lus->Eof(); lus->Next())
        for (const TParam& p : {TParam{"PA_CI", racine, 3}, TParam{"PA_CC", racine, 3}, TParam{"PA_CF", "6671", 4}}) {
          const std::string ancien = lus->FieldByName(p.Champ).AsString();
          const std::string nouveau = CompteRemplace(ancien, p.Racine, p.Longueur);
          if (!nouveau.empty())
            params.push_back(Format("UPDATE PARAMS SET %s = %s WHERE %s = %s", p.Champ, SQLNPC().Texte(nouveau).c_str(),
                                    p.Champ, SQLNPC().Texte(ancien).c_str()));
        }
    }
    for (const std::string& requete : params) KELBdd::ExecuterSQL(alias, requete);

    struct TImmo {
      std::string Num, Npcc, Npci;
    };
    // Read in full before any update, because the loop below changes IM_NPCC, the very column the
    // query filters on.
    std::vector<TImmo> immos;
    {
      std::unique_ptr<TKELQuery> lues =
          KELBdd::CreerRequete(alias, "SELECT IM_NUM, IM_NPCC, IM_NPCI FROM IMMOBILISATIONS WHERE (IM_NPCC <> \"\")");
      for (lues->First(); !lues->Eof(); lues->Next())
        immos.push_back({lues->FieldByName("IM_NUM").AsString(), lues->FieldByName("IM_NPCC").AsString(),
                         lues->FieldByName("IM_NPCI").AsString()});
    }
    for (const TImmo& im : immos) {
      const std::string debut = Trim(im.Npcc).substr(0, 4);
      std::string compte;
      // The old root is four characters and the new one three, so the fourth digit is dropped:
      // "675200" leaves "00" and becomes "65700" before completion. An asset already moved no
      // longer begins with these roots, so a second run passes over it.
      if (debut == "6751" || debut == "6752") {
        compte = CompteRemplace(im.Npcc, racine, 4);
        CreerCompteSiAbsent(compte, LibelleImmoCedees);
      } else if (debut == "6756") {
        // Under 6756 the asset's own account decides: one beginning with "273" goes to "6672", any
        // other to "6671". The comparison accepts an account shorter than three characters, which
        // simply does not match.
        const bool titres = im.Npci.compare(0, 3, "273") == 0;
        compte = CompteRemplace(im.Npcc, titres ? "6672" : "6671", 4);
        CreerCompteSiAbsent(compte, titres ? "Charges nettes sur cessions de titres immobilisés"
                                           : "Valeurs comptables des immos financières cédées");
      } else {
        continue;
      }
      KELBdd::ExecuterSQL(alias, "UPDATE IMMOBILISATIONS SET IM_NPCC = " + SQLNPC().Texte(compte) +
                                     " WHERE IM_NUM = " + SQLNPC().Texte(im.Num));
    }
    // Ended explicitly inside the try, so that an error at the end of the block reaches the
    // handler and the caller instead of being swallowed by the destructor.
    bloc.Terminer();
  } catch (...) {
    // The block was ended on the way out with what it wrote (the settings' accounts, the assets already
    // moved): the module shows those rows, not the ones read before the switch, each table read again on its
    // own so that one the failure made unreadable leaves the other shown right. The failure that stopped the
    // switch is the one the caller receives.
    for (TKELTable* table : {DataModuleBDDImmo().TablePARAMS(), DataModuleBDDImmo().TableIMMOBILISATIONS()}) {
      try {
        // A table that is closed has no rows on show and is not reopened for this.
        if (table != nullptr && table->Active()) KELBdd::RafraichirTables({table});
      } catch (...) {
      }
    }
    throw;
  }
  DataModuleBDDImmo().Rafraichir();
}

void ActiverNPCDossier() {
  TDossierNPC npc;
  npc.Activer();
  // Written once Activer has returned, so an exception leaving it adds no entry to the log.
  TLogActionsUtilisateurs::AjouterLog(tlcActivationNPC);
}

// ---- Where the new chart applies -------------------------------------------------------------------------------------

bool PlanReferenceEligibleNPC() { return PlanEligibleAuPlan2025(PlanReferenceDossier()); }

bool NPCApplicableADate(const std::string& DateTexte) {
  TDateTime date = 0;
  if (!PlanReferenceEligibleNPC() || !TryStrToDate(DateTexte, date)) return false;
  // The next year is tried before the current one, since a date in N+1 also follows the start of
  // N. With years starting 01/07/2024 and 01/07/2025, 15/09/2025 stops on N+1, which starts after
  // 01/01/2025, and gives true; 15/09/2024 stops on N, which starts before, and PAR_UTIL_NPC
  // decides.
  for (const TDateTime debut : {DebutExerciceNPlus(1), DebutExercice()})
    if (debut <= date) return debut >= DebutNPC() || UtiliseNPCAvant2025();
  // Reached for dates before the current year. -1 means that no past year holds the date.
  const int32_t i = IndiceExerciceDate(date);
  if (i == -1) return false;
  if (DebutExerciceNMoins(i) >= DebutNPC()) return true;
  TKELTable& extra = *DataModuleBDDCompta().TableEXTRA_COMPTABLE();
  if (!extra.FindKey({Variant(std::string(CodeExtraComptableNPC))})) return false;
  // A past year begun before 2025 depends on what was recorded for it: the index picks the column,
  // so 2 reads EC_V2. A missing column, a null or a value other than 1 gives false.
  const TField* champ = extra.FindField("EC_V" + std::to_string(i));
  return champ != nullptr && !champ->IsNull() && champ->AsFloat() == 1;
}

void MemoriserApplicationNPC(bool Force) {
  if (PlanReferenceDossier() == "NOT") return;
  TKELTable& extra = *DataModuleBDDCompta().TableEXTRA_COMPTABLE();
  // Leaves the month's row in edit or insert state, with code and month filled in when it is new.
  // Whoever calls it must then validate or cancel.
  const auto editer = [&](int32_t Mois) {
    if (TrouverExtraComptable(extra, Mois)) {
      KELBdd::EditerEnreg(extra);
    } else {
      extra.Append();
      extra.FieldByName("EC_CODE").SetAsString(CodeExtraComptableNPC);
      extra.FieldByName("EC_MOIS").SetAsInteger(Mois);
    }
  };
  // Month 0 is opened before the decision; when neither year qualifies the Cancel below drops the
  // edit or the new row.
  editer(0);
  const bool n = Force || DebutExercice() >= DebutNPC();
  const bool np1 = Force || DebutExerciceNPlus(1) >= DebutNPC();
  // The flags are set to 1 and not reset to 0, so a year that does not qualify keeps what its
  // column held. With years starting 01/07/2024 and 01/07/2025 and no Force, EC_V10 alone is
  // written.
  if (n) extra.FieldByName("EC_V0").SetAsFloat(1);
  if (np1) extra.FieldByName("EC_V10").SetAsFloat(1);
  if (!n && !np1) {
    extra.Cancel();
    return;
  }
  KELBdd::ValiderOuAnnulerEnreg(extra);
  // Both values are taken while month 0 is still current: the first editer call of the loop moves
  // the table to another row.
  const Variant v0 = extra.FieldByName("EC_V0").Value();
  const Variant v10 = extra.FieldByName("EC_V10").Value();
  for (int32_t mois = 1; mois <= 12; ++mois) {
    editer(mois);
    extra.FieldByName("EC_V0").SetValue(v0);
    extra.FieldByName("EC_V10").SetValue(v10);
    KELBdd::ValiderOuAnnulerEnreg(extra);
  }
}

}  // namespace kel
