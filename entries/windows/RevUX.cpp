// The revision assistants' link (see RevUX.h).
#include "entries/windows/RevUX.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "entries/engine/GenererEcriture.h"
#include "foundation/KELChaine.h"
#include "foundation/Conversions.h"
#include "foundation/KELSysteme.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/Utf8.h"
#include "foundation/log/EGestion.h"

namespace kel {

// ---- Marks of the entries -----------------------------------------------------------------------------------

void TInfosEIC::MAJInfosEICEcriture() const {
  // The table must exist and stand on the entry's row: the pointer is used without a test and no
  // row is searched for.
  TKELTable& ecriture = *DataModuleBDDCompta().TableECRITURE();
  if (ecriture.FieldByName("ECR_EIC").AsInteger() == EcrEIC) return;
  KELBdd::EditerEnreg(ecriture);
  ecriture.FieldByName("ECR_EIC").SetAsInteger(EcrEIC);
  KELBdd::ValiderOuAnnulerEnreg(ecriture);
}

void TInfosEIC::MAJInfosEICLigneEcriture(TGenererEcriture& Generateur) const {
  Generateur.RenseignerLigneAStocker("LE_INFOS_EIC", LEInfosEIC);
}

bool RefusModifEcritureEIC(int32_t EcrEIC) {
  if (EcrEIC < 1) return false;
  // Only an explicit No refuses; any other result of the dialog lets the change go on.
  return KelMessageDlg::Afficher("Ceci est une écriture générée par un assistant de révision, êtes vous sûr ?",
                                 mtConfirmation, mbYesNo) == mrNo;
}

// ---- The transfer tool ------------------------------------------------------------------------------------------

namespace {

// The tool as a process of its own: its process stands for its window.
class TOutilTransfertProcessus : public IOutilTransfertRevUX {
public:
  // Destroying the object neither signals nor waits for the process, so a running tool outlives
  // it.
  ~TOutilTransfertProcessus() override = default;
  bool FenetreOuverte() override {
    // The guard matters: waitpid would take 0 or -1 as a group of children or any child, not as no
    // process.
    if (FProcessus <= 0) return false;
    int etat = 0;
    // WNOHANG keeps this from blocking: 0 means the child still runs, its pid that it has ended
    // and is now reaped, -1 an error. The last two both clear the handle.
    const pid_t fin = waitpid(static_cast<pid_t>(FProcessus), &etat, WNOHANG);
    if (fin == 0) return true;
    FProcessus = 0;
    return false;
  }
  void DemanderArret() override {
    // kill with pid 0 would signal this program's whole process group, so nothing is sent without
    // a started tool.
    if (FProcessus <= 0) return;
    kill(static_cast<pid_t>(FProcessus), SIGTERM);
    // Blocks until the tool has really ended, so a new one never runs beside it, and leaves no
    // zombie.
    waitpid(static_cast<pid_t>(FProcessus), nullptr, 0);
    FProcessus = 0;
  }
  bool Demarrer(const std::string& Programme, const std::vector<std::string>& Arguments,
                const std::string& Repertoire) override {
    std::vector<std::string> ligne{Programme};
    ligne.insert(ligne.end(), Arguments.begin(), Arguments.end());
    // The child starts in the programs folder, as the tool expects; this process's own folder is put back.
    std::error_code ec;
    // The current directory belongs to the whole process, hence saved here and restored after the
    // start. The error_code forms do not throw; if the change fails, the tool starts in the old
    // folder.
    const std::filesystem::path avant = std::filesystem::current_path(ec);
    if (!Repertoire.empty()) std::filesystem::current_path(Repertoire, ec);
    THandleProcessus p = 0;
    try {
      p = KELExecuter::ExecWin(ligne, true, false);
    } catch (const EKELExecuter&) {
      // A failed start becomes 0, so the folder is still restored below and the caller gets false.
      p = 0;
    }
    if (!avant.empty()) std::filesystem::current_path(avant, ec);
    // Replaces the previous handle without stopping its process; LancerTransfertRevUX therefore
    // calls DemanderArret first when a tool is still open.
    FProcessus = p;
    return p > 0;
  }

private:
  THandleProcessus FProcessus = 0;
};

// The state shared by the functions below. DossierLance means something only together with Outil:
// it names the folder that tool was last started for.
struct TEtatRevUX {
  std::shared_ptr<IOutilTransfertRevUX> Outil = std::make_shared<TOutilTransfertProcessus>();
  std::shared_ptr<IServeurDonneesRevUX> Serveur;
  std::string DossierLance;
};

TEtatRevUX& Etat() {
  // Built at the first call and kept for the life of the program, so it does not depend on the
  // order of static initialisation.
  static TEtatRevUX etat;
  return etat;
}

}  // namespace

void DefinirOutilTransfertRevUX(std::shared_ptr<IOutilTransfertRevUX> Outil) {
  Etat().Outil = Outil ? std::move(Outil) : std::make_shared<TOutilTransfertProcessus>();
  // Without this, a new tool whose window is already open could pass for one started for the old
  // folder.
  Etat().DossierLance.clear();
}

void DefinirServeurDonneesRevUX(std::shared_ptr<IServeurDonneesRevUX> Serveur) { Etat().Serveur = std::move(Serveur); }

void LancerTransfertRevUX() {
  TEtatRevUX& e = Etat();
  const std::string dossier = RepertoireDossierEnCours();
  if (e.Outil->FenetreOuverte()) {
    // An open window is not enough: the tool got its folder as an argument at its start, so
    // another dossier needs a restart.
    if (e.DossierLance == dossier) return;
    e.Outil->DemanderArret();
  }
  const std::string repertoire = ParametrageCommun().RepProgramme;
  const std::string programme = (std::filesystem::path(repertoire) / ProgrammeTransfertRevUX).string();
  if (!e.Outil->Demarrer(programme, {dossier, CodeCollaborateur()}, repertoire)) throw EGestion(MessageServeurRevUXAbsent);
  // Recorded only once the start has succeeded; the throw above leaves the name as it was.
  e.DossierLance = dossier;
}

// ---- The description ------------------------------------------------------------------------------------------

namespace {

// Low byte first: 408 (0x0198) is stored as 0x98, 0x01. Position + 1 must stay below the array's
// size, which operator[] does not check.
void Mot(TInfosDossierRevUX& I, size_t Position, uint16_t Valeur) {
  I[Position] = static_cast<uint8_t>(Valeur & 0xFF);
  I[Position + 1] = static_cast<uint8_t>(Valeur >> 8);
}

// The text in UTF-16 from Position, at most Taille bytes NUL included.
void Texte(TInfosDossierRevUX& I, size_t Position, size_t Taille, const std::string& Valeur) {
  std::u16string u;
  for (size_t p = 0; p < Valeur.size();) {
    const char32_t c = utf8::Lire(Valeur, p);
    // Beyond 16 bits a character takes a surrogate pair: U+1F600 less 0x10000 is 0xF600, giving
    // 0xD83D then 0xDE00.
    if (c >= 0x10000) {
      u += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      u += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      u += static_cast<char16_t>(c);
    }
  }
  // One place is kept for the NUL: 32 bytes hold 15 units of text. Taille must be at least 2, or
  // the subtraction wraps round.
  const size_t places = Taille / 2 - 1;
  if (u.size() > places) {
    u.resize(places);
    // A pair of surrogates is never cut in two.
    if (!u.empty() && u.back() >= 0xD800 && u.back() < 0xDC00) u.pop_back();
  }
  for (size_t i = 0; i < u.size(); ++i) Mot(I, Position + 2 * i, static_cast<uint16_t>(u[i]));
  Mot(I, Position + 2 * u.size(), 0);
}

void Date(TInfosDossierRevUX& I, size_t Position, TDateTime D) {
  // No date leaves the four bytes as they are, zero in a fresh description. Otherwise 31/12/2024
  // is written as 31, 12, 0xE8, 0x07.
  if (D == 0) return;
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  I[Position] = static_cast<uint8_t>(j);
  I[Position + 1] = static_cast<uint8_t>(m);
  Mot(I, Position + 2, static_cast<uint16_t>(a));
}

uint16_t CodeFormeJuridique(const std::string& Abrege) {
  static const std::pair<const char*, uint16_t> formes[] = {{"SARL", 1}, {"EURL", 2}, {"SA", 3}, {"SNC", 4},
                                                             {"SCI", 7},  {"ASS", 8},  {"GIE", 9}, {"EARL", 11}};
  for (const auto& [forme, code] : formes)
    if (Abrege == forme) return code;
  // The match is exact, so the abbreviation must come trimmed; an unlisted or empty one gives 0.
  return 0;
}

uint16_t CodeProfession(const std::string& Profession) {
  if (Profession == "BIC") return 1;
  if (Profession == "AGR") return 2;
  if (Profession == "BNC") return 3;
  return 0;
}

// A missing or closed table, or a missing column, reads as 0, which lets the caller turn to
// another table.
int32_t EntierParametre(TKELTable* Table, const char* Champ) {
  if (Table == nullptr || !Table->Active() || Table->FindField(Champ) == nullptr) return 0;
  return Table->FieldByName(Champ).AsInteger();
}

}  // namespace

TInfosDossierRevUX PreparerInfosDossierRevUX() {
  // Comes first, so when no tool can be started nothing is read; a later failure in this function
  // leaves the tool running.
  LancerTransfertRevUX();
  // The braces zero all bytes, and every field skipped below relies on it.
  TInfosDossierRevUX infos{};
  Mot(infos, 0, static_cast<uint16_t>(TailleInfosDossierRevUX));
  Texte(infos, 2, 32, NomDossier());
  Texte(infos, 34, 16, "");
  Date(infos, 88, DebutExercice());
  Date(infos, 92, FinExercice());
  const TDateTime finN1 = FinExerciceNMoins(1), finN2 = FinExerciceNMoins(2);
  // A zero end date stands for no such earlier exercise: its dates stay zero, and its currency is
  // not asked for further down.
  if (finN1 != 0) {
    Date(infos, 96, DebutExerciceNMoins(1));
    Date(infos, 100, finN1);
  }
  if (finN2 != 0) {
    Date(infos, 104, DebutExerciceNMoins(2));
    Date(infos, 108, finN2);
  }
  Mot(infos, 120, MonnaieExercice(0) == 'E' ? 1 : 0);
  Mot(infos, 122, finN1 != 0 && MonnaieExercice(1) == 'E' ? 1 : 0);
  Mot(infos, 124, finN2 != 0 && MonnaieExercice(2) == 'E' ? 1 : 0);
  const TDateTime dateRevision = DateRevision();
  // Both ends of the exercise are accepted. A zero date passes this test and is replaced by the
  // end of the exercise just below.
  if (dateRevision != 0 && (dateRevision < DebutExercice() || dateRevision > FinExercice()))
    throw EGestion("La date de passage des écritures doit être comprise dans l'exercice ! (fiche "
                   "dossier/paramètre/onglet révision)");
  Date(infos, 84, dateRevision != 0 ? dateRevision : FinExercice());

  const KELValSQL& sql = KELValSQLJet::Instance();
  std::unique_ptr<TKELQuery> dossier =
      KELBdd::CreerRequete("DB_C_COMMUN", "SELECT * FROM DOSSIER WHERE (CAB_CODE = " + sql.Texte(CodeCabinetEnCours()) +
                                              ") AND (DOS_CODE = " + sql.Texte(CodeDossierEnCours()) + ")");
  // Without a row for this cabinet and dossier, the codes and texts of this block stay zero and
  // the description is still returned.
  if (!dossier->Eof()) {
    // A column missing from the table gives an empty text instead of a failed field access.
    const auto champ = [&](const char* Nom) {
      return dossier->FindField(Nom) != nullptr ? Trim(dossier->FieldByName(Nom).AsString()) : std::string();
    };
    std::string forme;
    const std::string statut = champ("STA_CODE");
    if (!statut.empty()) {
      std::unique_ptr<TKELQuery> s =
          KELBdd::CreerRequete("DB_C_COMMUN", "SELECT STA_ABRG FROM STATUT WHERE STA_CODE = " + sql.Texte(statut));
      if (!s->Eof()) forme = Trim(s->FieldByName("STA_ABRG").AsString());
    }
    Mot(infos, 50, CodeFormeJuridique(forme));
    Mot(infos, 52, champ("DOS_IMP") == "R" ? 1 : 2);
    Mot(infos, 54, CodeProfession(champ("PR_CODE")));
    Mot(infos, 56, RegimeDossier() == "RN" ? 1 : 2);
    Texte(infos, 126, 72, champ("DOS_CPLT"));
    Texte(infos, 198, 10, champ("DOS_NUM_VOIE"));
    Texte(infos, 208, 42, champ("DOS_NAT_VOIE"));
    Texte(infos, 250, 6, champ("DOS_POSTAL"));
    Texte(infos, 256, 32, champ("DOS_BUREAU"));
    Texte(infos, 288, 18, champ("DOS_TEL"));
    // The field runs up to the cycle word: 406 - 306 is 100 bytes, 49 units and the NUL.
    Texte(infos, 306, PositionCycleRevUX - 306, champ("DOS_FAX"));
  }
  int32_t longueur = EntierParametre(DataModuleBDDCompta().TablePARAMETRE(), "PAR_LONG_CPT");
  // The cabinet's length serves only when the dossier's own is missing or 0.
  if (longueur == 0) longueur = EntierParametre(DataModuleBDDCompta().TableCABINET_PARAMETRE(), "CAB_LONG_CPT");
  Mot(infos, 82, static_cast<uint16_t>(longueur));
  return infos;
}

std::string RepertoireComptaRevUX() { return ParametrageCommun().RepCompta + "/" + RepertoireDossierEnCours(); }

void EnvoyerDossierRevUX(void* Fenetre, char& Cycle) {
  TInfosDossierRevUX infos = PreparerInfosDossierRevUX();
  // This copy keeps the server alive during Recevoir even if another one is set meanwhile. Its
  // absence is found after the preparation, so the tool may already have been started.
  std::shared_ptr<IServeurDonneesRevUX> serveur = Etat().Serveur;
  if (!serveur) throw EGestion(MessageServeurRevUXAbsent);
  // 'B' (66) gives 0 and 'C' gives 1. The unsigned char step keeps characters above 127 from
  // turning negative.
  Mot(infos, PositionCycleRevUX, static_cast<uint16_t>(static_cast<unsigned char>(Cycle) - 66));
  std::u16string chemin;
  const std::string rep = RepertoireComptaRevUX();
  for (size_t p = 0; p < rep.size();) chemin += static_cast<char16_t>(utf8::Lire(rep, p));
  serveur->Recevoir(Fenetre, chemin, CodeEnvoiDossierRevUX, infos);
  // Read back from the bytes because the server may have changed them; a word of 2 returns 'D' in
  // Cycle.
  const uint16_t mot = static_cast<uint16_t>(infos[PositionCycleRevUX] | (infos[PositionCycleRevUX + 1] << 8));
  Cycle = static_cast<char>(mot + 66);
}

}  // namespace kel
