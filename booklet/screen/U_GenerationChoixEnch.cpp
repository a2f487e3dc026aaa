// The booklet generation run of the generation screen (see U_GenerationChoixEnch.h).
#include "booklet/screen/U_GenerationChoixEnch.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <tuple>

#include "accounting/DossierNPC.h"
#include "booklet/U_DataModuleBDDPlaq.h"
#include "booklet/engine/U_Generation.h"
#include "booklet/engine/U_GenerationED.h"
#include "booklet/engine/U_ResultatsCE.h"
#include "booklet/engine/U_UtilsPlaquette.h"
#include "booklet/screen/U_BibliothequeEnchainements.h"
#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELDAL.h"
#include "data/memtable/MemTable.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/CreationTableBalArc.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KELNombres.h"
#include "foundation/KELValSQL.h"
#include "foundation/U_KELLangue.h"
#include "foundation/Utf8.h"
#include "foundation/log/EGestion.h"
#include "reports/LiaisonExcel.h"
#include "reports/U_ChargerVRE.h"
#include "ui/TAttente.h"

namespace kel {

namespace fs = std::filesystem;

namespace {

// Turns the selected states into a finished booklet. Valider refuses a second start and hands over
// to LancementTraitement, which resolves each selected state to a file, carries detail files
// forward, runs the engine, then the controls, shows the preview and writes back to the dossier.
// The document list comes first because it gives the engine its groupings and the preview its
// files. The options and grouping details kept in members let the controls run again before a
// print. Several steps can end the run early, and a preview can start it over.
std::string L(const std::string& Texte) { return KELValSQLJet::Instance().Texte(Texte); }
bool Existe(const std::string& Chemin) { return KELFichier::Existe(KELFichier::TrouverSansCasse(Chemin)); }
std::string Joindre(const std::string& Dossier, const std::string& Nom) { return Dossier + "/" + Nom; }
bool AUnDossier(const std::string& Nom) { return Nom.find('/') != std::string::npos || Nom.find('\\') != std::string::npos; }
// The file name of a layout written with either separator.
std::string NomFichier(const std::string& Chemin) {
  const size_t p = Chemin.find_last_of("/\\");
  return p == std::string::npos ? Chemin : Chemin.substr(p + 1);
}

}  // namespace

// ---- Periods ----------------------------------------------------------------------------------------------

TPeriode PeriodeCochee(int32_t Numero, const TPeriode& Periode1, const TPeriode& Precedente) {
  // Number 1 is the current exercise, so number 3 asks for the start of the exercise two before
  // it; 0 means there is none.
  const TDateTime debut = DebutExerciceNMoins(Numero - 1);
  // Real exercise bounds are used only while period 1 is exactly the current exercise. They keep
  // an earlier exercise of unusual length intact, which a shift of 12 months would not.
  if (Periode1.Deb == DebutExercice() && Periode1.Fin == FinExercice() && debut != 0)
    return {debut, FinExerciceNMoins(Numero - 1)};
  // Otherwise the preceding period moves back a year: 01/01/2024 to 30/06/2024 gives 01/01/2023 to
  // 30/06/2023. A bound of 0 (no date) stays 0 instead of becoming a date.
  return {Precedente.Deb == 0 ? 0 : IncMonth(Precedente.Deb, -12), Precedente.Fin == 0 ? 0 : IncMonth(Precedente.Fin, -12)};
}

TPeriode PeriodeInitiale() {
  const TDateTime revision = DateRevision();
  // The revision date closes the period only when it falls strictly after the start; unset or
  // earlier, it would give an empty or reversed period, so the end of the exercise is taken.
  return {DebutExercice(), revision != 0 && DebutExercice() < revision ? revision : FinExercice()};
}

// The current exercise plus the earlier ones, capped at the five periods the engine is given: 2
// earlier years give 3, 7 give 5.
int32_t NombrePeriodesInitiales() { return std::min(5, DataModuleBDDCompta().NbAnneesAnterieures() + 1); }

std::string AvertissementMillesime(const std::string& Millesime, TDateTime Aujourdhui, TDateTime FinExerciceN,
                                   const std::string& PlanReference) {
  if (PlanReference == "SCI") return std::string();
  int a = 0, m = 0, j = 0;
  DecodeDate(Aujourdhui, a, m, j);
  const TDateTime limite = EncodeDate(a, 3, 28);
  // The warning needs the form year to be the current year and today to fall before 28 March. On
  // 10 February 2025 with form year 2025 the test goes on; on 28 March it stops.
  if (Millesime != std::to_string(a) || Aujourdhui >= limite) return std::string();
  // The exercise must end from 31 December of last year up to 27 March of this one. In the same
  // example an end on 31/12/2024 warns about 2024, while one on 30/12/2024 does not.
  if (FinExerciceN <= EncodeDate(a - 1, 12, 30) || FinExerciceN >= limite) return std::string();
  return "Pour une déclaration anticipée " + std::to_string(a - 1) + ", veuillez utiliser le millésime précédent !";
}

// ---- Documents ----------------------------------------------------------------------------------------------

void RenumeroterSelection() {
  // The rows are read in full and the query is closed before the first update, so that the table
  // is not changed under an open cursor.
  std::vector<std::pair<int32_t, bool>> lignes;  // key, order to write
  {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete("DB_TEMP", "SELECT TES_CODE, TES_ORDRE FROM TMP_ETATS_SEL ORDER BY TES_ORDRE, TES_CODE");
    for (int32_t i = 0; !q->Eof(); q->Next(), ++i) {
      // Positions become 0, 1, 2 and so on, ties being settled by TES_CODE. Only rows whose
      // position is null or different are written: 0, 2, 5 becomes 0, 1, 2 with two updates.
      TField& o = q->FieldByName("TES_ORDRE");
      lignes.push_back({q->FieldByName("TES_CODE").AsInteger(), o.IsNull() || o.AsInteger() != i});
    }
  }
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  TTransactionEcriture transaction(temp);
  for (size_t i = 0; i < lignes.size(); ++i)
    if (lignes[i].second)
      KELBdd::ExecuterSQL(temp, Format("UPDATE TMP_ETATS_SEL SET TES_ORDRE = %d WHERE TES_CODE = %d", static_cast<int32_t>(i),
                                       lignes[i].first));
  transaction.Valider();
}

TDocumentsPlaquette ConstruireListeDocuments(const TOptionsGeneration& O, TStringList& TamponSommaire,
                                             const TRecupererDocumentGED& Ged, IApplicationExcel* Excel,
                                             TAttente* Attente) {
  const auto etape = [Attente](const std::string& Texte) {
    if (Attente != nullptr) Attente->SetTexte(Texte);
  };
  etape("Sommaire");
  TDocumentsPlaquette d;
  etape("Initialisation...");
  const std::string& etats = ParametrageCommun().RepEtat;
  // Slot 0 belongs to the cover page and slot 1 to the summary; both are passed by reference
  // below, so they must exist.
  if (TamponSommaire.size() < 2) TamponSommaire.resize(2);
  // An unchecked page loses its buffer; a checked page without a layout file is left out without
  // an error and keeps it. NomEtats, ListeEtats and Commentaires grow together here and in the
  // loop, and must stay parallel. ListeEtaCodeSel and Ordres get no entry for these pages: with
  // both present, the first state is at index 2 in the former lists and at 0 in the latter.
  const auto entete = [&](bool Coche, const std::string& Nom, const char* Libelle, std::string& Tampon) {
    if (!Coche) {
      Tampon.clear();
      return;
    }
    const std::string fichier = KELFichier::TrouverSansCasse(Joindre(Joindre(etats, "Sommaire"), Nom + ".vre"));
    if (!KELFichier::Existe(fichier)) return;
    ++d.PremierPagine;
    d.NomEtats.push_back(Libelle);
    d.ListeEtats.push_back(fichier + ";DB_TEMP;TMP_REGROUP");
    d.Commentaires.push_back("");
  };
  entete(O.PageDeGarde, O.NomPageDeGarde, "Page de garde", TamponSommaire[0]);
  entete(O.Sommaire, O.NomSommaire, "Sommaire", TamponSommaire[1]);
  // Must come before the read below: with gapless positions and the same sort, the loop's counter
  // equals each row's TES_ORDRE.
  RenumeroterSelection();

  struct TLigne {
    std::string Code, Cmt, Lib;
  };
  std::vector<TLigne> lignes;
  {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete("DB_TEMP", "SELECT ETA_CODE, TES_CMT, TES_LIB FROM TMP_ETATS_SEL ORDER BY TES_ORDRE, TES_CODE");
    for (; !q->Eof(); q->Next())
      lignes.push_back({q->FieldByName("ETA_CODE").AsString(), Trim(q->FieldByName("TES_CMT").AsString()),
                        q->FieldByName("TES_LIB").AsString()});
  }
  TDataModuleBDDPlaq& plaq = DataModuleBDDPlaq();
  bool excelInitialise = false;
  int32_t ordre = -1;
  if (Attente != nullptr) Attente->SetValeurMax(static_cast<int>(lignes.size()));
  for (const TLigne& l : lignes) {
    // Advanced before anything can skip the row, so that a missing document leaves a gap: if the
    // second of three is not found, Ordres holds 0 and 2.
    ++ordre;
    if (Attente != nullptr) Attente->SetPosition(ordre + 1);
    TKELTable* t = TrouverTableEtatVerifiee(l.Code, false);
    etape(t->FieldByName("ETA_LIB").AsString());
    const bool standard = t == plaq.TableEtatVR();
    // Only the two layout names are filled in, which is what the choice in LayoutEtat rests on. A
    // table without the ETA_VRE_NPC column counts as having no 2025-chart layout.
    TEtatEnchainement e;
    e.Vre = t->FieldByName("ETA_VRE").AsString();
    e.VreNpc = t->FindField("ETA_VRE_NPC") == nullptr ? std::string() : t->FieldByName("ETA_VRE_NPC").AsString();
    const bool mil = !t->FieldByName("ETA_MIL").IsNull() && t->FieldByName("ETA_MIL").AsBoolean();
    const bool detail = !t->FieldByName("ETA_DETAIL").IsNull() && t->FieldByName("ETA_DETAIL").AsBoolean();
    int32_t indice = 0;
    if (!TryStrToInt(Trim(t->FieldByName("ETA_INDICE").AsString()), indice)) indice = 0;
    const std::string layout = NomFichier(LayoutEtat(e, O.Npc));

    std::string source = layout, commentaire;
    // TES_CMT has two uses. A comment file accompanies the layout, except for "#DIVERS" or when
    // the state's own layout is itself a comment file; in those cases, and for other content, it
    // replaces the layout as the document.
    if (!l.Cmt.empty()) {
      if (EstFichierCmt(l.Cmt) && l.Code != "#DIVERS" && !EstFichierCmt(e.Vre))
        commentaire = l.Cmt;
      else
        source = l.Cmt;
    }
    std::string chemin;
    const bool special = source.rfind('*', 0) == 0 || EstReferenceGED(source);
    // The layout has already lost its folder, so a path with a separator can only come from
    // TES_CMT; it is used as written.
    if (special || AUnDossier(source)) {
      chemin = source;
    } else if (mil) {
      // A layout tied to the form year is looked for in that year's folder alone, with no fallback
      // to another.
      chemin = Joindre(Joindre(etats, O.Millesime), source);
    } else {
      // The dossier's own copy wins, then the folder named by Radical, then the general folder.
      // The last path is kept even when nothing is there, and the error message shows it.
      chemin = Joindre(RepDossierCompta(), source);
      if (!Existe(chemin)) {
        chemin = Joindre(Joindre(etats, plaq.Radical()), source);
        if (!Existe(chemin)) chemin = Joindre(etats, source);
      }
    }
    if (!special) chemin = KELFichier::TrouverSansCasse(chemin);
    bool trouve = special || KELFichier::Existe(chemin);
    // The reference without its first four characters is what the store receives. On failure
    // chemin still holds the full reference, so the message names it.
    if (trouve && EstReferenceGED(source)) {
      // Without a document store, or when it cannot give the file, the document is not found.
      const std::string local = Ged ? Ged(source.substr(4)) : std::string();
      if (local.empty() || !KELFichier::Existe(local)) {
        trouve = false;
      } else {
        d.FichiersGed.push_back(local);
        chemin = local;
      }
    }
    if (!trouve) {
      // The leading "*" matters: LancementTraitement looks for it to forbid continuing. The loop
      // goes on so that the missing documents are reported together.
      d.Erreurs.push_back(Format("* Etat \"%s\" non trouvé !", chemin));
      continue;
    }
    d.ListeEtaCodeSel.push_back(l.Code);
    d.Ordres.push_back(ordre);
    const std::string libelle = O.Langue == 0 ? l.Lib : KELLangue::Traduire(l.Code, l.Lib, O.Langue);
    d.NomEtats.push_back(libelle);
    std::string table = "TMP_REGROUP";
    // A detail state takes its groupings from its code and prints from TMP_ED, so its layout file
    // is not scanned for them.
    if (detail) {
      ListeRegroupementsEtat(l.Code, d.ListeRegroup, standard, O.Npc);
      table = "TMP_ED";
    } else {
      // Layouts and workbooks add their groupings to ListeRegroup, which the engine later
      // computes. Word, PDF and QuickRep files add none. An unknown format throws and abandons the
      // whole list, not just this document.
      switch (ObtenirFormatFichierEtat(chemin)) {
        case feVRE: {
          TStringList infos;
          LancerLiaisonExcelRegroupements(chemin, d.ListeRegroup, indice, libelle, l.Code, &infos, excelInitialise, Excel);
          d.ListeInfosRegroup.insert(d.ListeInfosRegroup.end(), infos.begin(), infos.end());
          break;
        }
        case feExcel:
          OuvrirLiaisonExcel(chemin, d.ListeRegroup, Excel, CheminBaseTemp(), excelInitialise);
          break;
        case feWord:
        case fePDF:
        case feQuickRep:
          break;
        default:
          throw EGestion(Format("\"%s\", type d'état non connu !", l.Lib));
      }
    }
    d.ListeEtats.push_back(chemin + ";DB_TEMP;" + table);
    d.Commentaires.push_back(commentaire);
  }
  d.ExcelConnecte = excelInitialise;
  // Sorting comes first because unique removes only neighbouring duplicates.
  std::sort(d.ListeInfosRegroup.begin(), d.ListeInfosRegroup.end());
  d.ListeInfosRegroup.erase(std::unique(d.ListeInfosRegroup.begin(), d.ListeInfosRegroup.end()), d.ListeInfosRegroup.end());
  return d;
}

void PreparerMoteur(TGenerationES& G, const TOptionsGeneration& O) {
  G.FNomTable = "TMP_REGROUP";
  TCreationTableBalArc& b = *G.CreationTableBalArc();
  b.Equilibrer = true;
  b.DetailCollectifsCF = true;
  if (O.Analytique) {
    // The three sections stay in place even when empty: "AEP" alone gives "AEP;;".
    b.SetNiveauAnalytique(O.Sections[0] + ";" + O.Sections[1] + ";" + O.Sections[2]);
  } else {
    b.SetNiveauAnalytique("");
    b.SetFourchettes({TFourchette{"C", "Czzzzzzzzzzzz"}, TFourchette{"F", "Fzzzzzzzzzzzz"}, TFourchette{"1", "999999999999"}});
  }
  // Starts zeroed, so that periods beyond NbPeriodes reach the engine empty and none is left from
  // an earlier run.
  TPeriodes p{};
  for (int32_t i = 0; i < std::min(O.NbPeriodes, 5); ++i) p[static_cast<size_t>(i)] = O.Periodes[static_cast<size_t>(i)];
  G.SetPeriodes(p);
  b.CollectifsG = O.CentraliserG;
  if (O.CentraliserG) b.DetailCollectifsG = true;
  b.Regroupement = O.Regroupement;
  G.SetMonnaie('E');
  if (!TryStrToInt(O.Millesime, G.FMillesime)) G.FMillesime = 0;
}

void ReporterDatesNaissanceLCB() {
  // The codes are picked in code, not by a LIKE pattern: "_" is a wildcard there and the engines differ on "%".
  const auto dateNaissance = [](const std::string& Code) {
    const std::string fin = "DTNAISS";
    return Code == "LCB_PP_DTNAISS" || (Code.rfind("LCB_BEN", 0) == 0 && Code.size() >= fin.size() &&
                                        Code.compare(Code.size() - fin.size(), fin.size(), fin) == 0);
  };
  // A code enters codes from any of its months but enters sources only from month 0. A code
  // without a month 0 row therefore has its existing rows flagged and no value copied.
  std::vector<std::string> codes;
  std::vector<std::tuple<std::string, std::string, std::string>> sources;  // code, value, label
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", "SELECT EC_CODE, EC_MOIS, EC_V0, EC_LIB FROM EXTRA_COMPTABLE ORDER BY EC_CODE, EC_MOIS");
    for (; !q->Eof(); q->Next()) {
      const std::string code = q->FieldByName("EC_CODE").AsString();
      if (!dateNaissance(code)) continue;
      if (std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
      if (q->FieldByName("EC_MOIS").AsInteger() != 0) continue;
      TField& v = q->FieldByName("EC_V0");
      // A null date travels as the SQL word NULL, so it also clears the twelve months.
      sources.emplace_back(code, v.IsNull() ? std::string("NULL") : KELValSQLJet::Instance().Reel(static_cast<long double>(v.AsFloat())),
                           q->FieldByName("EC_LIB").AsString());
    }
  }
  TKELDataBase& base = DataModuleBDDCompta().DatabaseD_COMPTA();
  TTransactionEcriture transaction(base);
  for (const std::string& code : codes)
    KELBdd::ExecuterSQL(base, "UPDATE EXTRA_COMPTABLE SET EC_REPRISE = TRUE WHERE EC_CODE = " + L(code));
  for (const auto& [code, v, lib] : sources) {
    // Month 0 is copied to months 1 to 12, updating the rows that exist and inserting the others:
    // with only month 3 present, one update and eleven inserts. The count query is released before
    // each write.
    for (int mois = 1; mois <= 12; ++mois) {
      std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
          base, Format("SELECT COUNT(*) AS NB FROM EXTRA_COMPTABLE WHERE (EC_CODE = %s) AND (EC_MOIS = %d)", L(code), mois));
      const bool existe = q->FieldByName("NB").AsInteger() > 0;
      q.reset();
      KELBdd::ExecuterSQL(base, existe ? Format("UPDATE EXTRA_COMPTABLE SET EC_V0 = %s, EC_REPRISE = TRUE WHERE (EC_CODE = %s) "
                                                "AND (EC_MOIS = %d)", v, L(code), mois)
                                       : Format("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_LIB, EC_V0, EC_REPRISE) "
                                                "VALUES (%s, %d, %s, %s, TRUE)", L(code), mois, L(lib), v));
    }
  }
  transaction.Valider();
  // The writes bypassed the open table, which would otherwise go on showing its old rows.
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableEXTRA_COMPTABLE()});
}

// ---- The run ------------------------------------------------------------------------------------------------

TLancementGeneration::TLancementGeneration(IEcranGeneration& Ecran, TGenerationES& Generation) : E(Ecran), G(Generation) {}

// Works from FOptions and FInfosRegroup as the last run left them, so it needs a run that got at
// least that far. The false it may return comes from the screen and stops the caller.
bool TLancementGeneration::LancerControles() {
  int32_t millesime = 0;
  if (!TryStrToInt(FOptions.Millesime, millesime)) millesime = 0;
  TResultatControlesPlaquette r;
  {
    TAttente attente("AttenteControles");
    attente.SetTitre("Patientez...");
    attente.SetTexte("Contrôle de la plaquette en cours...");
    attente.SurTraitement = [&](TAttente*) {
      r = ExecuterControlesPlaquette(FControles, G, millesime, AfficherTousLesControles, FInfosRegroup, FOptions.Periodes[0].Fin);
    };
    attente.Executer();
  }
  // Stored before the window opens, so that the blocking marks are up to date whatever the user
  // answers.
  FControleBloquant = r.ControleBloquant;
  FEtatsAvecControle = r.EtatsAvecControle;
  return E.AfficherControles(r);
}

bool TLancementGeneration::ControlerAvantImpression() { return LancerControles(); }

void TLancementGeneration::Valider(const TOptionsGeneration& Options, TStringList& TamponSommaire) {
  // A call arriving while a run is under way, for instance from its preview, does nothing; it also
  // leaves the files of that run alone.
  if (FGenerationEnCours) return;
  FGenerationEnCours = true;
  // The destructor runs on a normal end, an early return or an exception, so the flag cannot stay
  // set and lock the screen. Fetched files live until then because the preview, and any relaunch
  // from it, still reads them.
  struct TFin {
    TLancementGeneration& L;
    ~TFin() {
      for (const std::string& f : L.FFichiersGedASupp) {
        // The overload with an error code does not throw on a failed deletion, which matters
        // inside a destructor.
        std::error_code ec;
        fs::remove(f, ec);
      }
      L.FFichiersGedASupp.clear();
      L.FGenerationEnCours = false;
    }
  } fin{*this};
  LancementTraitement(Options, TamponSommaire, PositionnementAutomatique);
}

TStringList ReporterFichiersDetail(const TStringList& EtaCodes, int32_t Millesime, bool Npc) {
  TStringList ecrits;
  if (Millesime <= 2011) return ecrits;
  for (const std::string& code : EtaCodes) {
    TKELTable* t = TrouverTableEtatVerifiee(code, true);
    if (t == nullptr || t->FieldByName("ETA_DETAIL").IsNull() || !t->FieldByName("ETA_DETAIL").AsBoolean()) continue;
    TEtatEnchainement e;
    e.Vre = t->FieldByName("ETA_VRE").AsString();
    e.VreNpc = t->FindField("ETA_VRE_NPC") == nullptr ? std::string() : t->FieldByName("ETA_VRE_NPC").AsString();
    std::string nom = NomFichier(LayoutEtat(e, Npc));
    // Cut at the first dot, so "A.B.vre" gives "A".
    nom = nom.substr(0, nom.find('.'));
    if (nom.empty()) continue;
    const int32_t indice = IndiceRepetition(code);
    // A repeated state has its own file: for repetition 3, "DET#" becomes "DET°003", and form year
    // 2025 copies DET°003_2024.det to DET°003_2025.det.
    if (indice > 0) nom = StringReplace(nom, "#", Format("°%.3d", indice), rfReplaceAll);
    const std::string avant = KELFichier::TrouverSansCasse(Joindre(RepDossierCompta(), nom + "_" + std::to_string(Millesime - 1) + ".det"));
    const std::string apres = Joindre(RepDossierCompta(), nom + "_" + std::to_string(Millesime) + ".det");
    // A file already present for the new year is never replaced, so running the booklet again
    // keeps what was entered in it.
    if (!KELFichier::Existe(avant) || KELFichier::Existe(KELFichier::TrouverSansCasse(apres))) continue;
    std::error_code erreur;
    // False without an error code means the target already existed, which is accepted; a real
    // failure stops the run.
    if (fs::copy_file(avant, apres, fs::copy_options::skip_existing, erreur)) ecrits.push_back(apres);
    else if (erreur) throw EGestion("Impossible de reporter le fichier de détail \"" + avant + "\" : " + erreur.message());
  }
  return ecrits;
}

void TLancementGeneration::LancementTraitement(const TOptionsGeneration& Options, TStringList& TamponSommaire,
                                               bool Positionner) {
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_TEMP", "SELECT COUNT(*) AS NB FROM TMP_ETATS_SEL");
    if (q->FieldByName("NB").AsInteger() == 0) {
      E.Avertir("Aucun état sélectionné !");
      return;
    }
  }
  // Each file fetched is known to the run at once, so that a failure later still deletes it.
  const TRecupererDocumentGED ged = !Ged ? TRecupererDocumentGED() : [this](const std::string& Numero) {
    const std::string f = Ged(Numero);
    if (!f.empty()) FFichiersGedASupp.push_back(f);
    return f;
  };
  TDocumentsPlaquette docs;
  {
    TAttente attente("AttenteChargementEtats");
    attente.SetTitre("Chargement des états...");
    attente.SetTexte("Traitement en cours...");
    attente.SurTraitement = [&](TAttente* A) { docs = ConstruireListeDocuments(Options, TamponSommaire, ged, Excel, A); };
    attente.Executer();
  }
  if (!docs.Erreurs.empty()) {
    // The "*" is the prefix ConstruireListeDocuments gives to a document it did not find.
    const bool continuable = std::none_of(docs.Erreurs.begin(), docs.Erreurs.end(),
                                          [](const std::string& l) { return l.find('*') != std::string::npos; });
    // A missing document cannot be continued past, whatever the window answers.
    if (!E.AfficherErreurs(docs.Erreurs, continuable) || !continuable) return;
  }
  if (docs.ListeEtats.empty()) {
    E.Avertir("Aucun état n'a été généré !");
    return;
  }
  // Whether the 2025 chart applies, recorded for the exercises (for both when the dossier's setting says so).
  {
    // An absent or null column counts as a setting that is off.
    const TField* npc = TableContexte(TablesDossier().PARAMETRE).FindField("PAR_UTIL_NPC");
    MemoriserApplicationNPC(npc != nullptr && !npc->IsNull() && TexteDrapeauVrai(npc->AsString()));
  }
  // Works-council results of the analytic sections chosen.
  if (!Options.Analytique || Options.Sections[0].empty())
    CalculerResultatsCE(1, "", "");
  else if (Options.Sections[0] == "AEP")
    CalculerResultatsCE(2, Options.Sections[1], Options.Sections[2]);
  else if (Options.Sections[0] == "ASC")
    CalculerResultatsCE(3, Options.Sections[1], Options.Sections[2]);
  else
    CalculerResultatsCE(0, "", "");
  int32_t millesime = 0;
  // Placed after the exits above, so that an abandoned run writes no detail file. A form year that
  // is not a number skips the step.
  if (TryStrToInt(Trim(Options.Millesime), millesime)) ReporterFichiersDetail(docs.ListeEtaCodeSel, millesime, Options.Npc);
  E.ControlerComptes();

  PreparerMoteur(G, Options);
  G.FListeRegroup = docs.ListeRegroup;
  G.FCalculBalance = true;
  // Clears the flag if Executer throws. The explicit reset after it is needed as well, because
  // this guard lives until the end of the method, through the controls and the preview.
  struct TRemettre {
    TGenerationES& G;
    ~TRemettre() { G.FCalculBalance = false; }
  } remettre{G};
  G.Executer();
  G.FCalculBalance = false;
  if (G.Annuler()) return;
  FForcerPassage = false;
  // Engine errors, unlike a missing document, may be accepted; FForcerPassage then records that
  // the user went on despite them.
  if (!G.FListeErreurs.empty()) {
    if (!E.AfficherErreurs(G.FListeErreurs, true)) return;
    FForcerPassage = true;
  }
  // Both members must be set before LancerControles, which reads them instead of taking
  // parameters.
  FInfosRegroup = docs.ListeInfosRegroup;
  FOptions = Options;
  if (!LancerControles()) return;
  // The preview offers the page shown last, as the dossier remembers it.
  std::string dernier;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT PAR_DER_ETAT_PLAQ FROM PARAMETRE");
    if (!q->Eof()) dernier = q->FieldByName("PAR_DER_ETAT_PLAQ").AsString();
  }
  // The spreadsheet link opened for the documents reads the run's temporary database.
  if (docs.ExcelConnecte && Excel != nullptr) Excel->Run("AiguillerBaseTemp", {CheminBaseTemp()});
  const bool relancer = E.Previsualiser(docs, Positionner, dernier);
  ReporterDatesNaissanceLCB();
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT COUNT(*) AS NB FROM PARAMETRE");
    // UPDATE would change nothing in an empty PARAMETRE table, so the first label is inserted.
    const bool existe = q->FieldByName("NB").AsInteger() > 0;
    q.reset();
    // The column's 50 characters, never a character cut in two.
    const std::string libelle = L(utf8::Debut(dernier, 50));
    KELBdd::ExecuterSQL("DB_D_COMPTA", existe ? "UPDATE PARAMETRE SET PAR_DER_ETAT_PLAQ = " + libelle
                                              : "INSERT INTO PARAMETRE (PAR_DER_ETAT_PLAQ) VALUES (" + libelle + ")");
  }
  // A relaunch repeats everything from the count of selected states, this time with positioning
  // on. GenerationTerminee is left to the last run of the chain, and the early returns above do
  // not reach it.
  if (relancer) LancementTraitement(Options, TamponSommaire, true);
  else E.GenerationTerminee();
}

}  // namespace kel
